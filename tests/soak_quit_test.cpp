#include <ostream>
#include <string>

#include "game_fixture.h"
#include "param_name.h"

using namespace mj;

namespace {

constexpr const char* PLAY = "UI/MainPage/SaveArea/PlayButton";

// Where the run is when it ends: seconds in the menu, whether play was pressed, seconds after that.
struct QuitCase {
    const char* name;
    float inMenu;
    bool play;
    float afterPlay;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitDisposes : public mj::testing::GameFixture, public ::testing::WithParamInterface<QuitCase> {
  protected:
    int Disposed() const { return Count({Ev("dispose")}); }
    int Entered() const { return Count({Ev("state")}); }
};

}  // namespace

// Every controller the game made is disposed exactly once, also the one still open when the run
// ends, and the last disposal comes before the trace's last line.
TEST_P(QuitDisposes, EveryControllerOnceAndBeforeTheLastLine) {
    const QuitCase& c = GetParam();
    Start();
    Step(c.inMenu);
    if (c.play) {
        Tap(PLAY);
        Step(c.afterPlay);
    }
    ASSERT_EQ(Entered(), c.play ? 2 : 1);
    engine->Quit();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace.back().find(Ev("quit")), std::string::npos) << trace.back();
    EXPECT_EQ(Disposed(), Entered()) << "each made controller, once";
    for (const JourneyStep& step : Journey())
        EXPECT_EQ(Count({Ev("dispose"), Field("name", step.controller)}),
                  Count({Ev("state"), Field("name", step.state)}))
            << step.controller;
    size_t lines = trace.size();
    engine.reset();
    EXPECT_EQ(trace.size(), lines) << "nothing is disposed twice as the game goes";
}

INSTANTIATE_TEST_SUITE_P(Soak, QuitDisposes,
                         ::testing::Values(QuitCase{"InTheMenu", 3, false, 0},
                                           QuitCase{"BehindTheFirstFade", 0.5f, false, 0},
                                           QuitCase{"RightAfterPlay", 3, true, 0},
                                           QuitCase{"WhileTheHangarFadesIn", 3, true, 1.3f},
                                           QuitCase{"InTheHangar", 3, true, 4}),
                         mj::testing::PrintedName());
