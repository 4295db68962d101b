/*
 * Checks how frame times are gathered and summed up, from the nearest-rank percentile to the stats
 * file that a real headless game writes. The unit cases hand FrameStats made-up times and read its
 * JSON lines back through ReadLines. The game cases go through RunGame, which writes a script,
 * runs the executable and reads the same kind of file. They count on 30 frames for each second of
 * game time, so a wait in the script gives a known number of frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FrameStats.h"
#include "content_temp_assets.h"
#include "param_name.h"

using namespace mj;

namespace {

// A file that can not be opened gives an empty list, just as an empty file does, so callers check
// the number of lines before they index. parse throws on a line that is not whole JSON, which
// fails the test.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

struct PercentileCase {
    const char* name;
    std::vector<double> values;
    double p;
    double expected;
};
void PrintTo(const PercentileCase& c, std::ostream* os) {
    *os << c.name;
}

class PercentileOf : public ::testing::TestWithParam<PercentileCase> {};

// Nearest rank: the smallest value with at least p % of the values at or below it.
TEST_P(PercentileOf, KnownList) {
    EXPECT_DOUBLE_EQ(Percentile(GetParam().values, GetParam().p), GetParam().expected);
}

// Out of order, so that a Percentile that took its input as sorted would fail: the tenth entry
// here is 18, while the tenth smallest, the median by nearest rank, is 10.
const std::vector<double> ONE_TO_TWENTY_SHUFFLED = {7, 19, 3,  12, 1,  20, 15, 9,  4, 18,
                                                    2, 11, 16, 6,  14, 10, 5,  17, 8, 13};

// The rank is p % of the count, rounded up: 95 % of 20 gives the 19th value, 95 % of 10 is 9.5 and
// so the 10th, 50 % of 3 is 1.5 and so the 2nd. Two cases have no such rank: 0 % must give the
// smallest value, and an empty list must give 0.
INSTANTIATE_TEST_SUITE_P(FrameStats, PercentileOf,
                         ::testing::Values(PercentileCase{"MedianOfTwenty", ONE_TO_TWENTY_SHUFFLED, 50, 10},
                                           PercentileCase{"P95OfTwenty", ONE_TO_TWENTY_SHUFFLED, 95, 19},
                                           PercentileCase{"MaxOfTwenty", ONE_TO_TWENTY_SHUFFLED, 100, 20},
                                           PercentileCase{
                                               "P95OfTenIsTheMax", {5, 1, 4, 2, 3, 10, 9, 8, 7, 6}, 95, 10},
                                           PercentileCase{"MedianOfOddCount", {3, 1, 2}, 50, 2},
                                           PercentileCase{"OneValue", {4.5}, 95, 4.5},
                                           PercentileCase{"ZeroPercentIsTheMin", {3, 1, 2}, 0, 1},
                                           PercentileCase{"NoValues", {}, 50, 0}),
                         mj::testing::PrintedName());

struct VisitCase {
    const char* name;
    std::vector<std::string> frames;                    // each frame's scene
    std::vector<std::pair<std::string, int>> expected;  // visits in order
};
void PrintTo(const VisitCase& c, std::ostream* os) {
    *os << c.name;
}

class FramesPerVisit : public ::testing::TestWithParam<VisitCase> {};

// A visit ends when the scene changes; coming back to a scene is a new visit.
TEST_P(FramesPerVisit, CountsEachVisitInOrder) {
    mj::testing::TempAssets dir;
    {
        // The inner block ends this object before the file is read. No scene change follows the
        // last visit, so its line is written only when the FrameStats goes.
        FrameStats stats(dir.PathOf("stats.jsonl"));
        for (const std::string& scene : GetParam().frames) {
            stats.Frame(scene, 1.0);
            stats.Rendered(2.0);
        }
    }
    std::vector<nlohmann::json> lines = ReadLines(dir.PathOf("stats.jsonl"));
    // Fatal on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), GetParam().expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["scene"], GetParam().expected[i].first) << "visit " << i;
        EXPECT_EQ(lines[i]["frames"], GetParam().expected[i].second) << "visit " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FrameStats, FramesPerVisit,
    ::testing::Values(VisitCase{"NoFrames", {}, {}}, VisitCase{"OneScene", {"A", "A", "A"}, {{"A", 3}}},
                      VisitCase{"TwoScenes", {"A", "A", "B", "B", "B"}, {{"A", 2}, {"B", 3}}},
                      VisitCase{"BackAgain", {"A", "B", "A", "A"}, {{"A", 1}, {"B", 1}, {"A", 2}}}),
    mj::testing::PrintedName());

TEST(FrameStats, LineHasTheFiguresInOrder) {
    // With four values p50 is the 2nd, and p95 is the 4th because 3.8 rounds up, so it equals the
    // maximum here. The whole text is compared, so the order of the keys counts too.
    SceneVisit visit{"EngineeringState", {1, 2, 3, 4}, {10, 20, 30, 40}};
    EXPECT_EQ(StatsLine(visit),
              R"({"scene":"EngineeringState","frames":4,"logic_p50_ms":2.0,"logic_p95_ms":4.0,)"
              R"("logic_max_ms":4.0,"render_p50_ms":20.0,"render_p95_ms":40.0,"render_max_ms":40.0})");
}

TEST(FrameStats, EachVisitIsWrittenAsItEnds) {
    mj::testing::TempAssets dir;
    FrameStats stats(dir.PathOf("stats.jsonl"));
    stats.Frame("A", 1);
    stats.Frame("B", 1);
    // stats is still alive here, so B's visit is open and has no line yet. A's line must already
    // have reached the file for a second stream to read it.
    EXPECT_EQ(ReadLines(dir.PathOf("stats.jsonl")).size(), 1u) << "A ended when B began";
}

TEST(FrameStats, AFileThatCanNotBeWrittenIsNamed) {
    mj::testing::TempAssets dir;
    std::string path = dir.PathOf("no/such/folder/stats.jsonl");
    try {
        // The constructor itself must throw, before any frame is counted, because the folders in
        // the path do not exist.
        FrameStats stats(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

std::vector<nlohmann::json> RunGame(const mj::testing::TempAssets& dir, const std::string& script,
                                    const std::string& flags) {
    dir.Write("script.txt", script);
    std::string cmd = std::string(MJ_EXECUTABLE) + " --headless " + flags + " --data-dir " +
                      dir.PathOf("data") + " --script " + dir.PathOf("script.txt") + " --frame-stats " +
                      dir.PathOf("stats.jsonl");
    // A failed run gives no lines, so the callers' check of the size fails before anything is
    // indexed.
    if (std::system(cmd.c_str()) != 0) return {};
    return ReadLines(dir.PathOf("stats.jsonl"));
}

// The real game, drawing every frame, from the menu into the hangar.
TEST(FrameStats, HeadlessRunWritesAVisitPerScene) {
    mj::testing::TempAssets dir;
    std::vector<nlohmann::json> lines =
        RunGame(dir, "wait 2.5\ntap @UI/MainPage/SaveArea/PlayButton\nwait-state EngineeringState\nwait 1\n",
                "--render-every-frame");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["scene"], "MainMenuState");
    EXPECT_EQ(lines[1]["scene"], "EngineeringState");
    EXPECT_GE(lines[0]["frames"], 75) << "2.5 s of menu at 30 frames a second";
    // The one second waited after the hangar is reached gives at least 30 frames.
    EXPECT_GE(lines[1]["frames"], 30);
    EXPECT_GT(lines[1]["render_max_ms"], 0.0) << "every frame was drawn";
}

// Without the flag and without screenshots nothing is drawn, so there is no drawing to count;
// half a second is fifteen frames.
TEST(FrameStats, HeadlessRunDrawsOnlyWhenAsked) {
    mj::testing::TempAssets dir;
    // The limit ends the run well before the 5 s wait is over. Such an end must still exit with 0,
    // or RunGame would return nothing.
    std::vector<nlohmann::json> lines = RunGame(dir, "wait 5\n", "--max-seconds 0.5");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["frames"], 15);
    EXPECT_EQ(lines[0]["render_max_ms"], 0.0);
}

}  // namespace
