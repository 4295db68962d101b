#pragma once

#include "UI/BaseUIManager.h"
#include "UI/Elements/EngineeringPage.h"
#include "game_fixture.h"

namespace mj::testing {

// The real game taken from the menu into the hangar with the play button.
class HangarFixture : public GameFixture {
  protected:
    static constexpr const char* PLAY = "UI/MainPage/SaveArea/PlayButton";
    static constexpr const char* HOME = "UI/EngineeringPage/SafeArea/HomeButton";
    static constexpr const char* CAROUSEL = "UI/EngineeringPage/SafeArea/ScrollInput";

    EngineeringPage& Page() { return *Manager().uiManager->GetElement<EngineeringPage>(); }
    // Waits out the menu's first fade, presses play and waits until the hangar is in.
    void EnterHangar() {
        Step(SWITCH);
        Tap(PLAY);
        Step(SWITCH);
        ASSERT_EQ(State(), "EngineeringState");
    }
};

}  // namespace mj::testing
