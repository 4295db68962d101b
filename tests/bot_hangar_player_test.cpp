/*
 * Plays the hangar with HangarPlayer and checks that it builds the rocket belonging to the journey
 * number and goes on to the school. The choice is read from the save events in the trace, which
 * must name that rocket and no other. Cases cover six journeys in turn, one past the end of the
 * round, and a wide screen.
 */
#include <string>

#include "bot/HangarPlayer.h"
#include "core/Random.h"
#include "hangar_fixture.h"

using namespace mj;

namespace {

struct JourneyCase {
    const char* name;
    int journey;
    int width, height;
};

void PrintTo(const JourneyCase& c, std::ostream* os) {
    *os << c.name;
}

// The hangar's player alone, its gestures fed one event a frame with a child's pause after each.
class BotHangarPlayer : public mj::testing::HangarFixture, public ::testing::WithParamInterface<JourneyCase> {
  protected:
    static constexpr float PLAY_SECONDS = 150;

    // Returns when the state changes or when the time is used up; the caller's check of the state
    // tells which. An empty gesture still costs 1.2 s, so the loop ends in any case.
    void PlayUntilTheHangarIsLeft(HangarPlayer& player, int journey) {
        float played = 0;
        while (State() == "EngineeringState" && played < PLAY_SECONDS) {
            auto gesture = player.NextGesture(journey);
            for (const PointerEvent& event : gesture) {
                engine->QueuePointer(event);
                engine->Frame(STEP);
            }
            Step(1.2f);
            played += float(gesture.size()) * STEP + 1.2f;
        }
    }
    int SavedRocket(int rocket) const {
        // The raw string keeps the backslashes, since the quotes of the saved text are escaped in
        // the trace. The comma ends the number, so that 1 does not also match 10.
        return Count({Ev("save"), R"(\"shipType\":)" + std::to_string(rocket) + ","});
    }
};

TEST_P(BotHangarPlayer, BuildsThisJourneysRocketAndReachesTheSchool) {
    const JourneyCase& c = GetParam();
    Start(c.width, c.height);
    EnterHangar();
    Random random(uint32_t(c.journey) + 11u);
    HangarPlayer player(*engine, random);
    PlayUntilTheHangarIsLeft(player, c.journey);
    Step(2);
    EXPECT_EQ(State(), "SchoolState");
    // Journeys count from 0 and go round the six rockets: journey 7 gives 1, the second rocket.
    int rocket = c.journey % 6;
    EXPECT_GE(SavedRocket(rocket), 1) << "the journey's rocket was chosen";
    // Equal counts mean that no save holds a different rocket.
    EXPECT_EQ(SavedRocket(rocket), Count({Ev("save")})) << "and no other";
}

// Each rocket is reached from the first one shown, forwards or backwards; journeys go round again.
INSTANTIATE_TEST_SUITE_P(Bot, BotHangarPlayer,
                         ::testing::Values(JourneyCase{"Journey0Rocket1", 0, 1024, 768},
                                           JourneyCase{"Journey1Rocket2", 1, 1024, 768},
                                           JourneyCase{"Journey2Rocket3", 2, 1024, 768},
                                           JourneyCase{"Journey3Rocket4", 3, 1024, 768},
                                           JourneyCase{"Journey4Rocket5", 4, 1024, 768},
                                           JourneyCase{"Journey5Rocket6", 5, 1024, 768},
                                           JourneyCase{"Journey7Rocket2", 7, 1024, 768},
                                           JourneyCase{"Journey4Rocket5Wide", 4, 2400, 1080}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
