#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "journey_print.h"
#include "param_name.h"
#include "shell/GameController.h"
#include "ui/Image.h"

using namespace mj;

namespace {

// The stops whose scenes show the hint hand, with what a child does first where the hint needs it:
// the hangar hints once a rocket is chosen, the dressing room once a piece has been picked.
struct Hinting {
    JourneyStop stop;
    const char* firstTap;  // or none
};
const Hinting HINTING[] = {{JourneyStop::Engineering, "UI/EngineeringPage/SafeArea/ScrollInput/Select"},
                           {JourneyStop::School, nullptr},
                           {JourneyStop::Gym, nullptr},
                           {JourneyStop::Dressing, "States/DressingRoom/Clothes/Helm"}};

const Hinting* HintingAt(JourneyStop stop) {
    auto it = std::find_if(std::begin(HINTING), std::end(HINTING),
                           [stop](const Hinting& h) { return h.stop == stop; });
    return it == std::end(HINTING) ? nullptr : &*it;
}

std::vector<JourneyStep> AllButTheMenu() {
    std::vector<JourneyStep> stops;
    for (const JourneyStep& step : Journey())
        if (step.stop != JourneyStop::MainMenu) stops.push_back(step);
    return stops;
}

class HintHand : public mj::testing::GameFixture, public ::testing::WithParamInterface<JourneyStep> {
  protected:
    // Waits, without touching anything, until the hand shows; false if it never does.
    bool WaitForTheHand(float seconds) {
        for (int i = 0, frames = int(seconds / STEP + 0.5f); i < frames; ++i) {
            if (Active("Hand")) return true;
            engine->Frame(STEP);
        }
        return Active("Hand");
    }
};

}  // namespace

// A child who leaves while the hint plays must not see the hand linger over the scene going away,
// nor over the menu coming in.
TEST_P(HintHand, HomeHidesItAtOnceAndItStaysHiddenUntilTheMenuIsIn) {
    const JourneyStep& row = GetParam();
    const Hinting* hinting = HintingAt(row.stop);
    Start(1024, 768, "", row.stop);
    Step(SWITCH);
    ASSERT_EQ(State(), row.state);
    if (hinting && hinting->firstTap) Tap(hinting->firstTap);
    // Twice the idle wait and a second: a hint asked for before it can show (the hangar's before its
    // first outline) is asked for again.
    if (!WaitForTheHand(2 * GameController::IDLE_TIME + 1)) {
        ASSERT_EQ(hinting, nullptr) << row.state << " never showed its hint";
        GTEST_SKIP() << row.state << " shows no hint";
    }

    Tap(HomeButton(row.stop));
    EXPECT_FALSE(Active("Hand")) << "right after home";
    EXPECT_EQ(FramesWithTheHand(SWITCH), 0) << "frames with the hand while the menu came in";
    ASSERT_EQ(State(), "MainMenuState");
    EXPECT_EQ(Manager().uiManager->Placeholder().color.a, 0) << "the menu has faded in";
}

INSTANTIATE_TEST_SUITE_P(Stops, HintHand, ::testing::ValuesIn(AllButTheMenu()), mj::testing::PrintedName());
