#pragma once

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include "UI/BaseUIManager.h"
#include "audio/AudioSource.h"
#include "controller_ledger.h"
#include "core/Node.h"
#include "core/Services.h"
#include "game/JourneyTable.h"
#include "game_fixture.h"
#include "shell/GameController.h"
#include "shell/HandHelper.h"
#include "shell/InputComponent.h"
#include "shell/SoundManager.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"

namespace mj::testing {

// What a visit looks like once its switch is over, in numbers that do not depend on how it was
// reached: a clean visit looks like the first one.
struct VisitLook {
    int tweens;
    size_t touches, taps, touchEnds, drags, idleResets, handResets;
    int sceneNodes, uiNodes;
    bool timerLocked, handShown, touchSurface;
    bool music, effectLoop, reserveLoop;
    float reserveVolume;

    auto Tie() const {
        return std::tie(tweens, touches, taps, touchEnds, drags, idleResets, handResets, sceneNodes, uiNodes,
                        timerLocked, handShown, touchSurface, music, effectLoop, reserveLoop, reserveVolume);
    }
    bool operator==(const VisitLook& o) const { return Tie() == o.Tie(); }
};

inline void PrintTo(const VisitLook& v, std::ostream* os) {
    *os << "{tweens " << v.tweens << ", touch/tap/end/drag listeners " << v.touches << "/" << v.taps << "/"
        << v.touchEnds << "/" << v.drags << ", idle resets " << v.idleResets << ", hand resets "
        << v.handResets << ", active scene nodes " << v.sceneNodes << ", active UI nodes " << v.uiNodes
        << (v.timerLocked ? ", timer locked" : "") << (v.handShown ? ", hand shown" : "")
        << (v.touchSurface ? ", touch surface on" : "") << (v.music ? ", music" : "")
        << (v.effectLoop ? ", an effect loop" : "") << (v.reserveLoop ? ", a reserve loop" : "")
        << ", reserve volume " << v.reserveVolume << "}";
}

// The real game without advertising, driven frame by frame, that says what is wrong with a switch
// once it is over.
class SwitchFixture : public GameFixture {
  protected:
    static constexpr const char* PLAY = "UI/MainPage/SaveArea/PlayButton";
    // An uninterrupted switch in frames; how long one may take before it counts as lost.
    static constexpr int SWITCH_FRAMES = int(SWITCH / STEP + 0.5f);
    static constexpr int LOST_AFTER = 4 * SWITCH_FRAMES;

    // Opens the stop as --start does and starts counting its controllers. Without advertising: an
    // interstitial holds the game's clock, and the frames of a switch would no longer be its frames.
    void OpenAt(JourneyStop stop) {
        ads = false;
        Start(1024, 768, "", stop);
        StepUntilSettled();
        ledger.Watch(States());
    }

    GameController& Current() { return dynamic_cast<GameController&>(*States().CurrentController()); }

    // A press and a release at the node, both delivered at the start of the next frame; false when
    // the node is not on screen.
    bool QueueTap(const std::string& path) {
        auto at = engine->NodeScreenPosition(path);
        if (!at) return false;
        engine->QueuePointer({PointerEvent::Kind::Down, *at});
        engine->QueuePointer({PointerEvent::Kind::Up, *at});
        return true;
    }
    // The home button of the page on screen, if that page has one.
    bool QueueHome() {
        for (const JourneyStep& row : Journey())
            if (row.stop != JourneyStop::MainMenu && Active(std::string("UI/") + row.page))
                return QueueTap(HomeButton(row.stop));
        return false;
    }

    // The overlay is clear, its fade done and home armed: no switch is running.
    bool Settled() {
        const Image& overlay = Manager().uiManager->Placeholder();
        return overlay.color.a == 0 && !Platform().tweens->IsTweening(&overlay) &&
               Manager().uiManager->CanHomeDown();
    }
    // Frames until no switch runs; false when that never comes.
    bool StepUntilSettled() {
        for (int f = 0; f < LOST_AFTER; ++f) {
            if (Settled()) return true;
            engine->Frame(STEP);
        }
        return Settled();
    }

    VisitLook Look() {
        const SoundManager& sound = *Manager().soundManager;
        return {Platform().tweens->ActiveCount(),
                InputComponent::OnTouch.Count(),
                InputComponent::OnTap.Count(),
                InputComponent::OnTouchEnd.Count(),
                InputComponent::OnDragging.Count(),
                InputComponent::ResetIdleTimer.Count(),
                Manager().handHelper->ResetTimer.Count(),
                ActiveNodes(Find("States")),
                ActiveNodes(Find("UI")),
                Current().IsTimerLocked(),
                Active("Hand"),
                Active("UI/InputComponent"),
                sound.musicChannel->IsPlaying(),
                sound.sfxChannel->IsPlaying() && sound.sfxChannel->loop,
                sound.reservSfxChannel->IsPlaying(),
                sound.reservSfxChannel->volume};
    }

    // What is wrong with the game once a switch to the stop is over: not exactly one scene root and
    // one page live, another state or controller current, the touch surface set for another scene,
    // a controller not disposed exactly once, or one left listening.
    std::string Problems(JourneyStop expected) {
        std::ostringstream out;
        const JourneyStep& row = StepOf(Journey(), expected);
        if (State() != row.state) out << "the state is " << State() << ", not " << row.state << "; ";
        IController* current = States().CurrentController();
        if (!current || std::string(current->Name()) != row.controller)
            out << "the controller is " << (current ? current->Name() : "none") << "; ";
        out << Live("scene roots", "States/", &JourneyStep::sceneNode, row)
            << Live("pages", "UI/", &JourneyStep::page, row);
        if (current && Active("UI/InputComponent") != current->InputComponentState())
            out << "the touch surface is set for another scene; ";
        if (InputComponent::ResetIdleTimer.Count() != 1 || Manager().handHelper->ResetTimer.Count() != 1)
            out << "idle resets reach " << InputComponent::ResetIdleTimer.Count() << " controllers; ";
        out << ledger.Problems(current);
        return out.str();
    }

    // Trace events of the kind ("state", "hint") since the trace had that many lines.
    int EventsSince(size_t line, const char* ev) const {
        const std::string kind = Ev(ev);
        return int(std::count_if(trace.begin() + long(line), trace.end(),
                                 [&](const std::string& l) { return l.find(kind) != l.npos; }));
    }

    ControllerLedger ledger;

  private:
    static int ActiveNodes(const Node& node) {
        if (!node.ActiveSelf()) return 0;
        int n = 1;
        for (const auto& child : node.Children()) n += ActiveNodes(*child);
        return n;
    }
    // "two scene roots live: School, Gym; " or nothing when only the expected row's is.
    std::string Live(const char* what, const std::string& parent, const char* JourneyStep::*field,
                     const JourneyStep& expected) {
        std::string live;
        for (const JourneyStep& row : Journey())
            if (Active(parent + (row.*field))) live += std::string(live.empty() ? "" : ", ") + (row.*field);
        return live == expected.*field ? "" : std::string(what) + " live: [" + live + "]; ";
    }
};

}  // namespace mj::testing
