#include <memory>
#include <set>
#include <string>

#include "bot/AutoplayBot.h"
#include "bot/Players.h"
#include "core/Random.h"
#include "game/JourneyTable.h"
#include "game_fixture.h"
#include "journey_print.h"
#include "shell/IState.h"

using namespace mj;

namespace {

class BotAutoplay : public mj::testing::GameFixture, public ::testing::WithParamInterface<JourneyStep> {
  protected:
    // A scene the bot plays gives up after two minutes; the rest is room for fades and ads.
    static constexpr float MOST_SECONDS_IN_A_SCENE = 150;
};

// Every scene is played to its end or left with the home button; none holds the bot child.
TEST_P(BotAutoplay, LeavesTheScene) {
    const JourneyStep& c = GetParam();
    Start();
    Step(2.5f);
    States().SetState(c.stop);
    AutoplayBot bot(*engine, 3);
    ASSERT_EQ(State(), c.state);
    for (int frame = 0; frame < int(MOST_SECONDS_IN_A_SCENE / STEP) && State() == c.state; ++frame) {
        bot.Step(STEP);
        engine->Frame(STEP);
    }
    EXPECT_NE(State(), c.state);
}

INSTANTIATE_TEST_SUITE_P(Bot, BotAutoplay, ::testing::ValuesIn(Journey()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.state); });

class BotPlayers : public mj::testing::GameFixture {};

// A player for a stop the journey does not have, or one another player has, never plays.
TEST_F(BotPlayers, EachPlaysAStopOfTheJourneyThatNoOtherPlays) {
    Start();
    std::set<JourneyStop> played;
    Random random;
    auto players = MakePlayers(*engine, random);
    for (const auto& player : players) {
        const char* state = StepOf(Journey(), player->Stop()).state;
        EXPECT_NE(player->Stop(), JourneyStop::MainMenu) << "the bot itself presses play";
        EXPECT_TRUE(played.insert(player->Stop()).second) << state << " has two players";
    }
}

}  // namespace
