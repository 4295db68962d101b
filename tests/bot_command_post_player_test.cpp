#include "UI/Elements/CommandPostPage.h"
#include "bot/CommandPostPlayer.h"
#include "core/Random.h"
#include "param_name.h"
#include "scene_fixture.h"
#include "scenes/command_post/CommandPostController.h"

using namespace mj;

namespace {

struct CourseRun {
    unsigned seed;
    int width, height;
};
void PrintTo(const CourseRun& r, std::ostream* os) {
    *os << "Seed" << r.seed << "At" << r.width << "x" << r.height;
}

class BotCommandPostPlayer
    : public mj::testing::SceneFixture<JourneyStop::CommandPost, CommandPostController, CommandPostPage>,
      public ::testing::WithParamInterface<CourseRun> {
  protected:
    static constexpr float PLAY_SECONDS = 90;
};

}  // namespace

// The player alone, a gesture at a time with a child's pause after each: it joins every dot,
// lets go halfway now and then, and the cosmodrome follows.
TEST_P(BotCommandPostPlayer, JoinsEveryDotAndReachesTheCosmodrome) {
    const CourseRun& r = GetParam();
    Open(r.width, r.height);
    Random random(r.seed);
    CommandPostPlayer player(*engine, random);
    PlayAlone(player, PLAY_SECONDS);
    EXPECT_EQ(State(), "CosmodromeState");
    int dots = int(Find("States/CommandPost/Screen").ChildCount());
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "DotBeep")}), 2 * (dots - 1)) << "every dot joined once";
}

INSTANTIATE_TEST_SUITE_P(Bot, BotCommandPostPlayer,
                         ::testing::Values(CourseRun{1, 1024, 768}, CourseRun{2, 1024, 768},
                                           CourseRun{3, 2400, 1080}, CourseRun{4, 1920, 1080}),
                         mj::testing::PrintedName());
