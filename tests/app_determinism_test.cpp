#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "content_temp_assets.h"

namespace {

// A short visit to the hangar: browse with the arrow and a swipe, pick a rocket, drop a part in
// the wrong place and touch empty space, then go home.
constexpr const char* HANGAR_SCRIPT = R"(wait 2
tap @UI/MainPage/SaveArea/PlayButton
wait-state EngineeringState 3
wait 4
tap @UI/EngineeringPage/SafeArea/ScrollInput/Right
wait 1.5
drag 300 380 720 380 0.3
wait 1.5
tap @UI/EngineeringPage/SafeArea/ScrollInput/Select
wait 4
drag @States/EngineeringHangar/Ship/Ship1/Parts/Turbine @States/EngineeringHangar/Ship/Ship1/Parts/BodyUp 0.6
wait 2
drag 200 200 512 300 0.6
tap 500 400
wait 1
tap @UI/EngineeringPage/SafeArea/HomeButton
wait 4
)";
constexpr const char* AUTOPLAY = "--autoplay --max-seconds 240";

// Runs of the real executable, headless, each in a data folder of its own.
class Runs {
  public:
    Runs() { _dir.Write("script.txt", HANGAR_SCRIPT); }

    std::string ScriptOption() const { return "--script " + _dir.PathOf("script.txt"); }

    // Runs the game with the given options and returns its trace.
    std::string Trace(const std::string& run, const std::string& options) const {
        std::string cmd = std::string(MJ_EXECUTABLE) + " --headless " + options + " --data-dir " +
                          _dir.PathOf(run + "/data") + " --trace " + _dir.PathOf(run + ".jsonl") + " 2>" +
                          _dir.PathOf(run + ".err");
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Text(run + ".err");
        return Text(run + ".jsonl");
    }

  private:
    std::string Text(const std::string& file) const {
        std::ifstream in(_dir.PathOf(file), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    mj::testing::TempAssets _dir;
};

// The lines where two traces part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    size_t line = at == 0 ? 0 : a.rfind('\n', at - 1);
    line = line == std::string::npos ? 0 : line + 1;
    auto lineOf = [line](const std::string& s) { return s.substr(line, s.find('\n', line) - line); };
    return "first:  " + lineOf(a) + "\nsecond: " + lineOf(b);
}

struct RunCase {
    const char* name;
    bool autoplay;  // else the hangar script
    unsigned seed;
    const char* size;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class Determinism : public ::testing::TestWithParam<RunCase> {};

TEST_P(Determinism, TheSameSeedAndInputGiveTheSameTraceByteForByte) {
    const RunCase& c = GetParam();
    Runs runs;
    std::string options = (c.autoplay ? std::string(AUTOPLAY) : runs.ScriptOption()) + " --seed " +
                          std::to_string(c.seed) + " --size " + c.size;
    std::string first = runs.Trace("first", options);
    // The second run starts in a later wall-clock second, so a clock read anywhere would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    std::string second = runs.Trace("second", options);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
    EXPECT_NE(first.find(R"("ev":"quit")"), std::string::npos) << "the run ended by itself";
    if (c.autoplay)
        EXPECT_NE(first.find(R"("ev":"state","name":"SchoolState")"), std::string::npos)
            << "the bot built a rocket and reached the school";
    else
        EXPECT_NE(first.find(R"("ev":"dispose","name":"EngineeringController")"), std::string::npos)
            << "the script went through the hangar and home";
}

INSTANTIATE_TEST_SUITE_P(App, Determinism,
                         ::testing::Values(RunCase{"AutoplaySeed3At1024x768", true, 3, "1024x768"},
                                           RunCase{"AutoplaySeed8At2400x1080", true, 8, "2400x1080"},
                                           RunCase{"HangarScriptSeed4At1024x768", false, 4, "1024x768"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Equal traces prove nothing if the seed is never used.
TEST(DeterminismSeed, AnotherSeedGivesTheBotAnotherRun) {
    Runs runs;
    EXPECT_NE(runs.Trace("three", std::string(AUTOPLAY) + " --seed 3"),
              runs.Trace("four", std::string(AUTOPLAY) + " --seed 4"));
}

}  // namespace
