#include "game_fixture.h"
#include "journey_print.h"

#include <typeindex>

#include "game/JourneyTable.h"
#include "shell/IState.h"
#include "shell/IUiElement.h"

using namespace mj;

namespace {

class JourneyStart : public mj::testing::GameFixture, public ::testing::WithParamInterface<JourneyStep> {};

std::string StateName(const ::testing::TestParamInfo<JourneyStep>& info) {
    return info.param.state;
}

}  // namespace

TEST(JourneyTable, NamesEachStopOnceInPlayingOrder) {
    JourneyTable journey = Journey();
    ASSERT_EQ(journey.size(), JOURNEY_STOP_COUNT);
    for (size_t i = 0; i < journey.size(); ++i) {
        EXPECT_EQ(size_t(journey[i].stop), i);
        EXPECT_EQ(FindStep(journey, journey[i].state), &journey[i]);
        EXPECT_EQ(&StepOf(journey, journey[i].stop), &journey[i]);
    }
    EXPECT_EQ(FindStep(journey, "Nowhere"), nullptr);
    EXPECT_EQ(StateNames(journey).find("MainMenuState, EngineeringState, SchoolState"), 0u);
}

// The order lives in the rows: each stop is followed by the next row's, and the last leads home.
TEST(JourneyTable, EachStopIsFollowedByTheNextRowAndTheLastByTheFirst) {
    JourneyTable journey = Journey();
    for (size_t i = 0; i + 1 < journey.size(); ++i)
        EXPECT_EQ(NextStop(journey, journey[i].stop), journey[i + 1].stop);
    EXPECT_EQ(NextStop(journey, JourneyStop::Planet), JourneyStop::MainMenu);

    // A shorter table is its own journey; a stop it lacks is a programming error.
    JourneyTable firstTwo = journey.first(2);
    EXPECT_EQ(NextStop(firstTwo, JourneyStop::Engineering), JourneyStop::MainMenu);
    EXPECT_THROW(StepOf(firstTwo, JourneyStop::Gym), std::logic_error);
}

// Starting at a stop is what the stop before it does when it switches: the state and its success
// sound, the counted start, the fade from black, the stop's page and scene node.
TEST_P(JourneyStart, EachStopStartsAsIfTheSceneBeforeHadSwitchedToIt) {
    const JourneyStep& step = GetParam();
    Start(1024, 768, "", step.stop);
    EXPECT_EQ(State(), step.state);
    EXPECT_EQ(Manager().GamesCount(), step.countsStart ? 1 : 0);
    bool menu = step.stop == JourneyStop::MainMenu;
    EXPECT_EQ(Count({Ev("sfx"), "Success"}), menu ? 0 : 1);
    EXPECT_STREQ(States().CurrentController()->Name(), step.controller);
    auto made = step.makePage();
    const auto& expectedPage = *made;
    EXPECT_EQ(States().CurrentState()->GetPage(), std::type_index(typeid(expectedPage)));
    Step(1.3f);
    EXPECT_TRUE(Active(std::string("UI/") + step.page));
    EXPECT_TRUE(Active(std::string("States/") + step.sceneNode));
    EXPECT_EQ(Count({Ev("page"), Field("name", step.page)}), 1);
    if (menu) return;
    Step(1.3f);
    Tap(std::string("UI/") + step.page +
        (Find(std::string("UI/") + step.page).Find("HomeButton") ? "/HomeButton" : "/SafeArea/HomeButton"));
    Step(1.3f);
    EXPECT_EQ(State(), "MainMenuState");
    EXPECT_EQ(Count({Ev("dispose"), Field("name", step.controller)}), 1) << "each reports its own name";
}

INSTANTIATE_TEST_SUITE_P(Stops, JourneyStart, ::testing::ValuesIn(Journey()), StateName);
