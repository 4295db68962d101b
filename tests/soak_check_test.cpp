/*
 * Feeds hand-written traces to ReadSoakTrace and checks which faults the report holds. The helpers
 * below each build one JSON line, and the tests join those lines into whole runs that differ from
 * a good one in a single respect. The first table covers disposal, the closing quit line, counts
 * that must stay steady or bounded, and unreadable lines. The second table gives CheckMemoryGrowth
 * the memory seen at each menu visit, after the reader itself has found nothing wrong.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "SoakReport.h"
#include "param_name.h"

using namespace mj;

namespace {

// The scene's stem gets the suffix State here and Controller in Dispose, so "MainMenu" gives
// MainMenuState and MainMenuController. The stem is what ties a disposal to the scene that was
// entered.
std::string State(double t, const char* scene) {
    std::ostringstream out;
    out << R"({"t":)" << t << R"(,"ev":"state","name":")" << scene << R"(State"})"
        << "\n";
    return out.str();
}
std::string Dispose(double t, const char* scene) {
    std::ostringstream out;
    out << R"({"t":)" << t << R"(,"ev":"dispose","name":")" << scene << R"(Controller"})"
        << "\n";
    return out.str();
}
// A menu visit's counts: the steady ones as given, the others free.
std::string Menu(double t, int handlers, int asteroids = 8, int rasters = 20, long rssKiB = 40000) {
    std::ostringstream out;
    out << R"({"t":)" << t << R"(,"ev":"counts","at":"menu","nodes":1150,"tweens":5,"sequences":0,)"
        << R"("tweenIds":5,"handlers":)" << handlers << R"(,"controllers":1,"sceneNodes":1146,"asteroids":)"
        << asteroids << R"(,"asteroidsOut":0,"coins":5,"coinsOut":0,"rasters":)" << rasters
        << R"(,"texts":2,"sources":3,"rssKiB":)" << rssKiB << R"(,"peakKiB":)" << rssKiB + 1000 << "}\n";
    return out.str();
}
const std::string QUIT = "{\"t\":900,\"ev\":\"quit\"}\n";

// Two journeys through the menu and the hangar, each scene left is disposed once.
std::string TwoJourneys(int laterHandlers = 27, int laterAsteroids = 8) {
    return State(0, "MainMenu") + Menu(2, 27) + State(5, "Engineering") + Dispose(6, "MainMenu") +
           State(50, "MainMenu") + Dispose(51, "Engineering") + Menu(52, laterHandlers, laterAsteroids, 30) +
           State(55, "Engineering") + Dispose(56, "MainMenu") + State(99, "MainMenu") +
           Dispose(100, "Engineering") + Menu(101, laterHandlers, laterAsteroids, 12);
}

struct TraceCase {
    const char* name;
    std::string trace;
    std::string fault;  // a part of the one fault found; empty: none
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << c.name;
}

class SoakTrace : public ::testing::TestWithParam<TraceCase> {};

}  // namespace

TEST_P(SoakTrace, FindsTheFaultItHolds) {
    std::istringstream in(GetParam().trace);
    SoakReport report = ReadSoakTrace(in);
    if (GetParam().fault.empty()) {
        EXPECT_TRUE(report.faults.empty()) << Describe(report);
        return;
    }
    // Exactly one fault: a single defect must not set off others. The assertion also has to stop
    // the test here, because the next line reads the first element.
    ASSERT_EQ(report.faults.size(), 1u) << Describe(report);
    EXPECT_NE(report.faults[0].find(GetParam().fault), std::string::npos) << report.faults[0];
}

// With 28 handlers, or 65 asteroids, two menu visits are off, yet one fault is expected for both
// together. The line without its closing brace must cost one fault too, with the rest of the trace
// still read.
INSTANTIATE_TEST_SUITE_P(
    Soak, SoakTrace,
    ::testing::Values(
        TraceCase{"EveryControllerOnceAndRastersFree", TwoJourneys() + Dispose(900, "MainMenu") + QUIT, ""},
        TraceCase{"OneDisposedTwice",
                  TwoJourneys() + Dispose(900, "MainMenu") + Dispose(900, "MainMenu") + QUIT,
                  "MainMenuController disposed with none open"},
        TraceCase{"TheOneOpenAtQuitNeverDisposed", TwoJourneys() + QUIT,
                  "MainMenu's controller never disposed"},
        TraceCase{"NoQuitLine", TwoJourneys() + Dispose(900, "MainMenu"), "did not end"},
        TraceCase{"AHandlerLeftBehindEachJourney", TwoJourneys(28) + Dispose(900, "MainMenu") + QUIT,
                  "handlers is 28"},
        TraceCase{"APoolOverItsBound", TwoJourneys(27, 65) + Dispose(900, "MainMenu") + QUIT,
                  "asteroids is 65"},
        TraceCase{"ALineThatIsNoEvent", TwoJourneys() + "{\"t\":3\n" + Dispose(900, "MainMenu") + QUIT,
                  "is not a trace event"}),
    mj::testing::PrintedName());

// Three menu visits make two journeys, since the first is only the start. The scenes are entered
// five times but count as two distinct states, and the game's length is the 900 on the last lines.
TEST(SoakReport, CountsJourneysScenesMinutesAndTheToddlersMoves) {
    std::istringstream in(TwoJourneys() + "{\"t\":60,\"ev\":\"toddler\",\"move\":\"drag\"}\n" +
                          "{\"t\":61,\"ev\":\"toddler\",\"move\":\"drag\"}\n" + Dispose(900, "MainMenu") +
                          QUIT);
    SoakReport report = ReadSoakTrace(in);
    EXPECT_EQ(report.Journeys(), 2);
    EXPECT_EQ(report.states.size(), 2u);
    EXPECT_DOUBLE_EQ(report.gameSeconds, 900);
    EXPECT_EQ(report.toddlerMoves["drag"], 2);
}

namespace {

struct MemoryCase {
    const char* name;
    std::vector<long> rssAtEachMenu;  // KiB: the start, then after each journey
    int journeys;
    // Part of the one fault expected from the growth check; empty means none.
    std::string fault;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class SoakMemory : public ::testing::TestWithParam<MemoryCase> {};

}  // namespace

TEST_P(SoakMemory, TheLastJourneyEndsWithinTheBoundOfTheFirst) {
    std::string trace;
    double t = 0;
    // The time advances before each line is built, giving 10, 20, 30 and so on. Only the memory
    // differs between visits, so the reader has no other count to object to.
    for (long rss : GetParam().rssAtEachMenu) trace += Menu(t += 10, 27, 8, 20, rss);
    std::istringstream in(trace + QUIT);
    SoakReport report = ReadSoakTrace(in);
    ASSERT_TRUE(report.faults.empty()) << Describe(report);
    // The bound is 4096 KiB over the visit after journey 1, and a fault is added to the same
    // report, which is why it had to be empty before.
    CheckMemoryGrowth(report, GetParam().journeys, 4096);
    if (GetParam().fault.empty()) {
        EXPECT_TRUE(report.faults.empty()) << Describe(report);
        return;
    }
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].find(GetParam().fault), std::string::npos) << report.faults[0];
}

// 44000 against 40000 is 4000 more and passes, though the start was 10000; 44200 is 4200 more and
// fails. With two journeys asked for, 41000 is the last value judged and the 90000 after it is
// ignored. Three visits hold only two journeys, too few for four.
INSTANTIATE_TEST_SUITE_P(
    Soak, SoakMemory,
    ::testing::Values(MemoryCase{"FlatAfterTheFirst", {30000, 40000, 40500, 41000, 40200}, 4, ""},
                      MemoryCase{"TheStartDoesNotCount", {10000, 40000, 41000, 42000, 44000}, 4, ""},
                      MemoryCase{"GrowingPastTheBound",
                                 {30000, 40000, 42000, 43000, 44200},
                                 4,
                                 "after journey 4 44200 KiB"},
                      MemoryCase{"LaterJourneysAreNotJudged", {30000, 40000, 41000, 90000}, 2, ""},
                      MemoryCase{"TooFewJourneys", {30000, 40000, 41000}, 4, "only 2 journeys of 4"}),
    mj::testing::PrintedName());
