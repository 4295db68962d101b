#include <set>
#include <string>
#include <utility>

#include "bot/AutoplayBot.h"
#include "bot/JourneyPlan.h"
#include "game_fixture.h"
#include "shell/AstronautType.h"
#include "shell/ShipType.h"

using namespace mj;

namespace {

// One whole journey, menu to menu, played by the bot child as its journey number tells it (and
// without stray taps, which could pick another figure): 54 numbers, so every rocket with every
// astronaut.
class WholeJourney : public mj::testing::GameFixture, public ::testing::WithParamInterface<int> {
  protected:
    static constexpr float MOST_SECONDS = 900;
};

}  // namespace

TEST_P(WholeJourney, EndsInTheMenuWithTheRecordOneColourStepOn) {
    int journey = GetParam();
    Start();
    AutoplayBot bot(*engine, unsigned(journey) + 1u, journey, false);
    for (int frame = 0; frame < int(MOST_SECONDS / STEP) && bot.JourneyNumber() == journey; ++frame) {
        bot.Step(STEP);
        engine->Frame(STEP);
    }
    ASSERT_EQ(bot.JourneyNumber(), journey + 1) << "back in the menu in time";
    EXPECT_EQ(State(), "MainMenuState");
    // The menu fades in, the landing is left behind.
    Step(SWITCH);
    EXPECT_EQ(Count({Ev("state"), Field("name", "PlanetState")}), 1) << "the journey went all the way";

    const PlayerController fresh;
    PlayerController saved;
    saved.Deserialize(PreferencesStore(data.Dir()).GetString(PlayerController::SAVE_KEY));
    EXPECT_EQ(saved.shipType, JourneyShip(journey));
    EXPECT_EQ(saved.astronautType, JourneyAstronaut(journey));
    EXPECT_EQ(saved.moonColor, (fresh.moonColor + 1) % int(fresh.moonColors.size()));
    EXPECT_EQ(saved.playerColor, (fresh.playerColor + 1) % int(fresh.playerColors.size()));

    for (const JourneyStep& step : Journey()) {
        int visits = Count({Ev("state"), Field("name", step.state)});
        int left = step.stop == JourneyStop::MainMenu ? visits - 1 : visits;
        EXPECT_EQ(Count({Ev("dispose"), Field("name", step.controller)}), left) << step.controller;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRocketAndAstronaut, WholeJourney, ::testing::Range(0, 54),
                         [](const auto& caseInfo) {
                             int j = caseInfo.param;
                             return "Journey" + std::to_string(j) + ShipTypeName(JourneyShip(j)) +
                                    AstronautTypeName(JourneyAstronaut(j));
                         });

// The bot's plan: each journey changes both the rocket and the astronaut, and any 54 journeys in a
// row pick every pair once.
TEST(JourneyPlan, FiftyFourJourneysInARowPickEveryPairOnce) {
    for (int first : {0, 7, 53, 200}) {
        std::set<std::pair<ShipType, AstronautType>> pairs;
        for (int j = first; j < first + 54; ++j) {
            pairs.insert({JourneyShip(j), JourneyAstronaut(j)});
            EXPECT_NE(JourneyShip(j), JourneyShip(j + 1)) << j;
            EXPECT_NE(JourneyAstronaut(j), JourneyAstronaut(j + 1)) << j;
        }
        EXPECT_EQ(pairs.size(), 54u) << "from " << first;
    }
}
