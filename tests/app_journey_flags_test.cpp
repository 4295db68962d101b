/*
 * Runs the real executable with the flags that check the content or choose the first stop, and
 * compares exit codes and messages. Moonjourney runs each command and returns its code and its
 * joined output. The codes tell the failures apart: 1 for content that fails the check, 2 for a
 * bad option value, 3 for a game that can not play on its content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content_temp_assets.h"

namespace {

struct Outcome {
    int code;
    std::string out;
};

// The real executable with the given flags; stdout and stderr together.
Outcome Moonjourney(const mj::testing::TempAssets& dir, const std::string& flags) {
    // The order of the redirections matters: stdout goes to the file first and stderr then follows
    // it. The other way round, errors would miss the file.
    std::string cmd = std::string(MJ_EXECUTABLE) + " --data-dir " + dir.PathOf("data") + " " + flags + " >" +
                      dir.PathOf("out.txt") + " 2>&1";
    int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir.PathOf("out.txt")).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.str()};
}

}  // namespace

TEST(JourneyFlags, CheckContentPassesOnTheRealContent) {
    mj::testing::TempAssets dir;
    Outcome run = Moonjourney(dir, "--check-content");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("missing"), std::string::npos) << run.out;
}

TEST(JourneyFlags, StartOpensTheStopFirst) {
    mj::testing::TempAssets dir;
    Outcome run =
        Moonjourney(dir, "--headless --start GymState --max-seconds 2 --trace " + dir.PathOf("t.jsonl"));
    ASSERT_EQ(run.code, 0) << run.out;
    std::ifstream trace(dir.PathOf("t.jsonl"));
    std::string first;
    // Skips to the first state event. If the trace has none, the expectation below fails. The
    // first one must already be GymState, with no menu before it.
    while (std::getline(trace, first) && first.find("\"ev\":\"state\"") == std::string::npos) {
    }
    EXPECT_NE(first.find("\"ev\":\"state\",\"name\":\"GymState\""), std::string::npos) << first;
}

TEST(JourneyFlags, AnUnknownStartNamesTheNine) {
    mj::testing::TempAssets dir;
    Outcome run = Moonjourney(dir, "--headless --start Gymnasium");
    EXPECT_EQ(run.code, 2);
    // The quotes are part of the match, so the message must repeat the word as it was given.
    EXPECT_NE(run.out.find("\"Gymnasium\""), std::string::npos) << run.out;
    for (const char* state : {"MainMenuState", "EngineeringState", "SchoolState", "GymState", "DressingState",
                              "CommandPostState", "CosmodromeState", "SpaceState", "PlanetState"})
        EXPECT_NE(run.out.find(state), std::string::npos) << state;
}

// A node the code needs, renamed in a copy of the content: the check and a game both name it.
TEST(JourneyFlags, ABrokenCopyOfTheContentIsNamedNotCrashedOn) {
    mj::testing::TempAssets dir;
    // The test changes a scene file, so it works on a copy and leaves the content shared with the
    // other tests alone.
    std::filesystem::copy(MJ_ASSETS_DIR, dir.PathOf("assets"), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(
        mj::testing::RenameFirstNode(dir.PathOf("assets/scene/states/main_menu.json"), "Stars", "Starz"));
    std::string assets = " --assets " + dir.PathOf("assets");

    // The same fault is met twice, by the check with code 1 and by a started game with code 3, and
    // both must give the node's full path.
    Outcome check = Moonjourney(dir, "--check-content" + assets);
    EXPECT_EQ(check.code, 1) << check.out;
    EXPECT_NE(check.out.find("missing node \"States/MainMenu/Stars\""), std::string::npos) << check.out;

    Outcome play = Moonjourney(dir, "--headless --max-seconds 3" + assets);
    EXPECT_EQ(play.code, 3) << play.out;
    EXPECT_NE(play.out.find("\"States/MainMenu/Stars\""), std::string::npos) << play.out;
}
