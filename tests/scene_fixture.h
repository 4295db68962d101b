#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "UI/BaseUIManager.h"
#include "bot/ScenePlayer.h"
#include "game_fixture.h"
#include "shell/GameController.h"
#include "shell/Journey.h"
#include "shell/PlayerController.h"
#include "ui/Image.h"

namespace mj::testing {

// One stop of the real game, opened as --start does or entered from the menu, with its controller
// and page checked to be the classes the test is written for.
template <JourneyStop STOP, class ControllerType, class PageType>
class SceneFixture : public GameFixture {
  protected:
    static const JourneyStep& Row() { return StepOf(Journey(), STOP); }

    // Starts the game at the stop, with the profile saved first if one is given, and waits until
    // the scene has faded in and its controller has been told so.
    void Open(int width = 1024, int height = 768,
              const std::optional<PlayerController>& saved = std::nullopt) {
        if (saved)
            Start(width, height, *saved, STOP);
        else
            Start(width, height, "", STOP);
        Step(SWITCH);
        ASSERT_EQ(State(), Row().state);
        ASSERT_EQ(Manager().uiManager->Placeholder().color.a, 0) << "the overlay has not cleared";
        ASSERT_FALSE(Controller().IsTimerLocked()) << "the scene was not told it is in view";
    }
    // Switches from the menu, where the home button has been armed; the scene then fades in.
    void EnterFromMenu() {
        ASSERT_EQ(State(), StepOf(Journey(), JourneyStop::MainMenu).state);
        States().SetState(STOP);
        ASSERT_EQ(State(), Row().state);
    }

    ControllerType& Controller() { return CurrentController<ControllerType>(STOP); }
    PageType& Page() {
        auto* page = Manager().uiManager->template GetElement<PageType>();
        if (!page) throw std::runtime_error(std::string("the game has no ") + Row().page);
        return *page;
    }
    void PressHome() { Tap(HomeButton(STOP)); }

    // A bot player alone plays the scene, one gesture at a time with a child's pause after each
    // (the bot's shortest), until the scene is left or the time is up; the game seconds played.
    float PlayAlone(ScenePlayer& player, float seconds) {
        constexpr int PAUSE_FRAMES = 36;
        float played = 0;
        while (State() == Row().state && played < seconds) {
            auto gesture = player.NextGesture(0);
            for (const PointerEvent& event : gesture) {
                engine->QueuePointer(event);
                engine->Frame(STEP);
            }
            Step(PAUSE_FRAMES * STEP);
            played += float(gesture.size() + PAUSE_FRAMES) * STEP;
        }
        return played;
    }
};

}  // namespace mj::testing
