#include <memory>
#include <set>
#include <string>

#include "bot/AutoplayBot.h"
#include "bot/Players.h"
#include "core/Random.h"
#include "game_fixture.h"
#include "scenes/command_post/CommandPostState.h"
#include "scenes/cosmodrome/CosmodromeState.h"
#include "scenes/dressing/DressingState.h"
#include "scenes/engineering/EngineeringState.h"
#include "scenes/gym/GymState.h"
#include "scenes/main_menu/MainMenuState.h"
#include "scenes/planet/PlanetState.h"
#include "scenes/school/SchoolState.h"
#include "scenes/space/SpaceState.h"

using namespace mj;

namespace {

struct SceneCase {
    const char* state;
    std::unique_ptr<IState> (*make)();
};

void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.state;
}

template <class State>
std::unique_ptr<IState> Make() {
    return std::make_unique<State>();
}

const SceneCase SCENES[] = {
    {"MainMenuState", Make<MainMenuState>},
    {"EngineeringState", Make<EngineeringState>},
    {"SchoolState", Make<SchoolState>},
    {"DressingState", Make<DressingState>},
    {"GymState", Make<GymState>},
    {"CommandPostState", Make<CommandPostState>},
    {"CosmodromeState", Make<CosmodromeState>},
    {"SpaceState", Make<SpaceState>},
    {"PlanetState", Make<PlanetState>},
};

class BotAutoplay : public mj::testing::GameFixture, public ::testing::WithParamInterface<SceneCase> {
  protected:
    // A scene the bot plays gives up after two minutes; the rest is room for fades and ads.
    static constexpr float MOST_SECONDS_IN_A_SCENE = 150;
};

// Every scene is played to its end or left with the home button; none holds the bot child.
TEST_P(BotAutoplay, LeavesTheScene) {
    const SceneCase& c = GetParam();
    Start();
    Step(2.5f);
    States().SetState(c.make());
    AutoplayBot bot(*engine, 3);
    ASSERT_EQ(State(), c.state);
    for (int frame = 0; frame < int(MOST_SECONDS_IN_A_SCENE / STEP) && State() == c.state; ++frame) {
        bot.Step(STEP);
        engine->Frame(STEP);
    }
    EXPECT_NE(State(), c.state);
}

INSTANTIATE_TEST_SUITE_P(Bot, BotAutoplay, ::testing::ValuesIn(SCENES),
                         [](const auto& info) { return std::string(info.param.state); });

class BotPlayers : public mj::testing::GameFixture {};

// A player that names a state the game does not have, or one another player has, never plays.
TEST_F(BotPlayers, EachPlaysAStateOfTheGameThatNoOtherPlays) {
    Start();
    std::set<std::string> states;
    for (const SceneCase& c : SCENES) states.insert(c.state);
    std::set<std::string> played;
    Random random;
    auto players = MakePlayers(*engine, random);
    for (const auto& player : players) {
        std::string state(player->State());
        EXPECT_TRUE(states.count(state)) << state;
        EXPECT_TRUE(played.insert(state).second) << state << " has two players";
    }
}

}  // namespace
