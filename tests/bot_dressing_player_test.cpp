/*
 * Plays the dressing room with DressingPlayer until the state changes or the time runs out, then
 * checks that the command post was entered exactly once. Four runs vary the seed and the screen
 * size.
 */
#include <string>

#include "bot/DressingPlayer.h"
#include "core/Random.h"
#include "dressing_fixture.h"
#include "param_name.h"

using namespace mj;

namespace {

struct PlayCase {
    const char* name;
    unsigned seed;
    int width, height;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

// The dressing room's player alone, its gestures fed one event a frame with a child's pause after each.
class BotDressingPlayer : public mj::testing::DressingFixture,
                          public ::testing::WithParamInterface<PlayCase> {
  protected:
    static constexpr float PLAY_SECONDS = 120;
};

TEST_P(BotDressingPlayer, PutsTheWholeSuitOnAndReachesTheCommandPost) {
    const PlayCase& c = GetParam();
    Open(c.width, c.height);
    Random random(c.seed);
    DressingPlayer player(*engine, random);
    float played = 0;
    int gestures = 0;
    while (State() == "DressingState" && played < PLAY_SECONDS) {
        auto gesture = player.NextGesture(0);
        if (!gesture.empty()) ++gestures;
        // A frame runs after each event, so the game handles a press, a move and a release one by
        // one.
        for (const PointerEvent& event : gesture) {
            engine->QueuePointer(event);
            engine->Frame(STEP);
        }
        Step(1.2f);
        // The pause counts even when the gesture is empty, so a player that finds nothing to do
        // cannot keep the loop going: 120 s allow about 100 turns at most.
        played += float(gesture.size()) * STEP + 1.2f;
    }
    EXPECT_EQ(State(), "CommandPostState");
    EXPECT_GE(gestures, 8) << "one drag a piece at the least";
    EXPECT_EQ(Count({Ev("state"), "CommandPostState"}), 1);
}

INSTANTIATE_TEST_SUITE_P(Bot, BotDressingPlayer,
                         ::testing::Values(PlayCase{"Seed1", 1, 1024, 768}, PlayCase{"Seed2", 2, 1024, 768},
                                           PlayCase{"Seed3Wide", 3, 2400, 1080},
                                           PlayCase{"Seed4FullHd", 4, 1920, 1080}),
                         mj::testing::PrintedName());

}  // namespace
