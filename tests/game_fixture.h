#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UI/BaseUIManager.h"
#include "content_temp_assets.h"
#include "game/GameAssembly.h"
#include "game/JourneyTable.h"
#include "runtime/Engine.h"
#include "shell/GameManager.h"
#include "shell/PlayerController.h"
#include "shell/StateController.h"
#include "store/PreferencesStore.h"

namespace mj::testing {

// The real game over the real content, headless, on a fixed 1/30 s step, with the trace kept in memory.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr float STEP = 1.0f / 30.0f;
    static constexpr float FADE = BaseUIManager::FADE_DURATION;
    // A switch covers the screen, then clears it; a frame or two more and the new scene is in.
    static constexpr float SWITCH = 2 * FADE + 2 * STEP;

    void TearDown() override { engine.reset(); }

    // Builds the engine and the game; a saved profile may be put in place first. The journey may
    // start at any stop, as --start does.
    void Start(int width = 1024, int height = 768, const std::string& savedProfile = "",
               JourneyStop start = JourneyStop::MainMenu) {
        if (!savedProfile.empty()) PreferencesStore(data.Dir()).SetString("PlayerData", savedProfile);
        EngineConfig config;
        config.assetsDir = MJ_ASSETS_DIR;
        config.extraSoundDirs.push_back(MJ_GENERATED_SOUNDS_DIR);
        config.dataDir = data.Dir();
        config.width = width;
        config.height = height;
        config.safeArea = safeArea;
        config.ads = ads;
        engine = std::make_unique<Engine>(config);
        engine->GetTrace().Capture(&trace);
        engine->LoadScene();
        engine->SetGame(std::make_unique<GameAssembly>(engine->Ads(), start));
    }
    // The same with a profile saved as the game itself saves one.
    void Start(int width, int height, const PlayerController& saved,
               JourneyStop start = JourneyStop::MainMenu) {
        Start(width, height, saved.Serialize(), start);
    }

    GameManager& Manager() { return *GameManager::Instance; }
    StateController& States() { return *Manager().stateController; }
    std::string State() { return Manager().CurrentStateName(); }
    Node& Find(const std::string& path) {
        Node* n = engine->GetScene().Root().Find(path);
        if (!n) throw std::runtime_error("no node " + path);
        return *n;
    }

    bool Active(const std::string& path) { return Find(path).ActiveSelf(); }

    // The current controller as the stop's class; anything else ends the test naming both.
    template <class Controller>
    Controller& CurrentController(JourneyStop stop) {
        IController* current = States().CurrentController();
        if (auto* controller = dynamic_cast<Controller*>(current)) return *controller;
        throw std::runtime_error(std::string("the current controller is ") +
                                 (current ? current->Name() : "none") + ", not " +
                                 StepOf(Journey(), stop).controller);
    }
    // The path of a stop's home button: on its page, or in the page's safe area.
    std::string HomeButton(JourneyStop stop) {
        std::string page = std::string("UI/") + StepOf(Journey(), stop).page;
        return engine->GetScene().Root().Find(page + "/HomeButton") ? page + "/HomeButton"
                                                                    : page + "/SafeArea/HomeButton";
    }

    void Step(float seconds) {
        int frames = int(seconds / STEP + 0.5f);
        for (int i = 0; i < frames; ++i) engine->Frame(STEP);
    }
    // Steps that long and counts the frames that end with the hint hand in view.
    int FramesWithTheHand(float seconds) {
        int shown = 0;
        for (int i = 0, frames = int(seconds / STEP + 0.5f); i < frames; ++i) {
            engine->Frame(STEP);
            shown += Find("Hand").ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    void Press(Vec2 at, PointerEvent::Kind kind = PointerEvent::Kind::Down) {
        engine->QueuePointer({kind, at});
        engine->Frame(STEP);
    }
    // A press and a release one frame later at the node's place on screen.
    void Tap(const std::string& path) {
        auto at = engine->NodeScreenPosition(path);
        ASSERT_TRUE(at) << path << " is not on screen";
        Press(*at);
        Press(*at, PointerEvent::Kind::Up);
    }

    // Every second counted scene start brings an advertisement; a child closes it.
    void CloseAd() { Tap("AdsOverlay/Interstitial/Card/CloseButton"); }

    // Trace lines whose text contains every one of the given fragments.
    int Count(std::initializer_list<std::string> fragments) const {
        return int(std::count_if(trace.begin(), trace.end(), [&](const std::string& line) {
            return std::all_of(fragments.begin(), fragments.end(),
                               [&](const std::string& f) { return line.find(f) != std::string::npos; });
        }));
    }
    static std::string Ev(const char* ev) { return std::string("\"ev\":\"") + ev + "\""; }
    static std::string Field(const char* key, const std::string& value) {
        return std::string("\"") + key + "\":\"" + value + "\"";
    }

    TempAssets data;
    // The screen's safe area for the next Start, in pixels from the bottom-left; the whole screen if none.
    std::optional<Rect> safeArea;
    // The next Start's advertising: the local provider, or the ad-free game's service (whose
    // interstitial is never there, so none holds the clock).
    bool ads = true;
    std::vector<std::string> trace;
    std::unique_ptr<Engine> engine;
};

}  // namespace mj::testing
