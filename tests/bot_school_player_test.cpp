#include <set>
#include <string>

#include "bot/SchoolPlayer.h"
#include "core/Random.h"
#include "param_name.h"
#include "school_fixture.h"
#include "shell/PlayerController.h"

using namespace mj;

namespace {

struct RunCase {
    int width, height;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

// The school's player alone over many visits, each with its own dice, its gestures fed one event
// a frame with a child's pause after each.
class BotSchoolPlayer : public mj::testing::SchoolFixture, public ::testing::WithParamInterface<RunCase> {
  protected:
    static constexpr int MAX_VISITS = 60;
    static constexpr float PLAY_SECONDS = 40;

    // The moves made until the school was left.
    int PlayUntilTheSchoolIsLeft(SchoolPlayer& player, int journey) {
        int moves = 0;
        float played = 0;
        while (State() == "SchoolState" && played < PLAY_SECONDS) {
            auto gesture = player.NextGesture(journey);
            if (!gesture.empty()) ++moves;
            for (const PointerEvent& event : gesture) {
                engine->QueuePointer(event);
                engine->Frame(STEP);
            }
            Step(1.2f);
            played += float(gesture.size()) * STEP + 1.2f;
        }
        return moves;
    }
};

}  // namespace

TEST_P(BotSchoolPlayer, ChoosesEveryAstronautOverManyVisits) {
    const RunCase& c = GetParam();
    std::set<AstronautType> chosen;
    std::set<int> movesPerVisit;
    for (int visit = 0; visit < MAX_VISITS; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        trace.clear();
        Open(c.width, c.height);
        Random random(uint32_t(visit) + 1u);
        SchoolPlayer player(*engine, random);
        movesPerVisit.insert(PlayUntilTheSchoolIsLeft(player, visit));
        ASSERT_EQ(State(), "GymState");
        ASSERT_EQ(Count({Ev("save")}), 1) << "one astronaut chosen";
        chosen.insert(Manager().playerController->astronautType);
        engine.reset();
        // Each visit loads the whole game; stop once everything has been seen.
        if (chosen.size() == size_t(ASTRONAUT_TYPE_COUNT) && movesPerVisit.size() == 2) break;
    }
    EXPECT_EQ(chosen.size(), size_t(ASTRONAUT_TYPE_COUNT));
    EXPECT_EQ(movesPerVisit, (std::set<int>{2, 3})) << "one or two buttons, then a figure";
}

INSTANTIATE_TEST_SUITE_P(Bot, BotSchoolPlayer, ::testing::Values(RunCase{1024, 768}, RunCase{2400, 1080}),
                         mj::testing::PrintedName());
