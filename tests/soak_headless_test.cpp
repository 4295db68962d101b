/*
 * Runs the real executable without a window, lets the bot play, and judges the trace file it
 * leaves behind. One run has the toddler and the counts switched on and must show no faults; a
 * shorter one has neither and must show no trace of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "SoakReport.h"
#include "content_temp_assets.h"

namespace {

// The data and the trace both live under dir, so each test brings its own. A non-zero exit is
// recorded as a failure, but the path is still returned and the caller goes on.
std::string PlayHeadless(const mj::testing::TempAssets& dir, const std::string& options) {
    std::string trace = dir.PathOf("trace.jsonl");
    std::string cmd = std::string(MJ_EXECUTABLE) + " --headless --autoplay --data-dir " + dir.PathOf("data") +
                      " --trace " + trace + " " + options + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << options;
    return trace;
}

}  // namespace

// The toddler disturbs the bot but the journeys go on, through every scene, and what the game holds
// is back where it was at each return to the menu.
TEST(SoakHeadless, WithTheToddlerTheJourneysGoOnAndNothingPilesUp) {
    mj::testing::TempAssets dir;
    std::ifstream in(PlayHeadless(dir, "--toddler --trace-counts --seed 4 --max-seconds 1200"));
    mj::SoakReport report = mj::ReadSoakTrace(in);
    EXPECT_TRUE(report.faults.empty()) << mj::Describe(report);
    EXPECT_GE(report.Journeys(), 2) << mj::Describe(report);
    EXPECT_EQ(report.states.size(), 9u) << "every scene was reached: " << mj::Describe(report);
    for (const char* move : {"tap", "drag", "resize", "away"})
        EXPECT_GT(report.toddlerMoves[move], 0) << move;
}

TEST(SoakHeadless, WithoutTheFlagsTheTraceHasNoCountsOrToddler) {
    mj::testing::TempAssets dir;
    std::ifstream in(PlayHeadless(dir, "--seed 4 --max-seconds 60"));
    // The raw lines are searched, not a report, so one stray event is shown as it was written.
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find(R"("ev":"counts")"), std::string::npos) << line;
        EXPECT_EQ(line.find(R"("ev":"toddler")"), std::string::npos) << line;
    }
}
