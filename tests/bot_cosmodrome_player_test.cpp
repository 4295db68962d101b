/*
 * Plays the cosmodrome scene with CosmodromePlayer for six sets of rocket, astronaut, seed and
 * screen size, and expects the game to arrive in SpaceState. Each run puts its rocket and
 * astronaut into a profile, opens the scene with it, and then lets PlayAlone drive the player
 * within a time limit.
 */
#include "UI/Elements/CosmodromePage.h"
#include "bot/CosmodromePlayer.h"
#include "core/Random.h"
#include "param_name.h"
#include "scene_fixture.h"
#include "scenes/cosmodrome/CosmodromeController.h"

using namespace mj;

namespace {

struct LaunchRun {
    ShipType ship;
    AstronautType astronaut;
    unsigned seed;
    int width, height;
};
// The seed is not printed, so two runs that differ in nothing else would look the same.
void PrintTo(const LaunchRun& r, std::ostream* os) {
    *os << ShipTypeName(r.ship) << AstronautTypeName(r.astronaut) << "At" << r.width << "x" << r.height;
}

class BotCosmodromePlayer
    : public mj::testing::SceneFixture<JourneyStop::Cosmodrome, CosmodromeController, CosmodromePage>,
      public ::testing::WithParamInterface<LaunchRun> {
  protected:
    static constexpr float PLAY_SECONDS = 110;
};

}  // namespace

// The player alone, a gesture at a time with a child's pause after each: every rocket and several
// astronauts reach space, also when the child touches things out of turn.
TEST_P(BotCosmodromePlayer, PlaysEveryStepAndTheRocketReachesSpace) {
    const LaunchRun& r = GetParam();
    // The test starts at this stop, so the choices are set by hand, and before Open, which takes
    // the profile. Its other fields keep their defaults.
    PlayerController profile;
    profile.shipType = r.ship;
    profile.astronautType = r.astronaut;
    Open(r.width, r.height, profile);
    Random random(r.seed);
    CosmodromePlayer player(*engine, random);
    // The time played is kept for the failure message; the state alone decides the result.
    float played = PlayAlone(player, PLAY_SECONDS);
    EXPECT_EQ(State(), "SpaceState") << "after " << played << " s";
}

INSTANTIATE_TEST_SUITE_P(Bot, BotCosmodromePlayer,
                         ::testing::Values(LaunchRun{ShipType::Ship1, AstronautType::Dog1, 1, 1024, 768},
                                           LaunchRun{ShipType::Ship2, AstronautType::Cat2, 2, 1024, 768},
                                           LaunchRun{ShipType::Ship3, AstronautType::Monkey3, 3, 2400, 1080},
                                           LaunchRun{ShipType::Ship4, AstronautType::Dog2, 4, 1920, 1080},
                                           LaunchRun{ShipType::Ship5, AstronautType::Cat1, 5, 1024, 768},
                                           LaunchRun{ShipType::Ship6, AstronautType::Monkey2, 6, 2520, 1080}),
                         mj::testing::PrintedName());
