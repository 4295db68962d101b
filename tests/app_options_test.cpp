/*
 * Checks how command-line words become an Options value, without starting the game. Good input is
 * compared field by field, bad input must throw OptionsError with a telling message, and flags
 * left out must keep their defaults.
 */
#include <gtest/gtest.h>

#include "Options.h"

using namespace mj;

TEST(Options, ReadsEveryFlag) {
    // All these flags go in one call, so a flag that took too many or too few of the words after
    // it would upset its neighbours as well.
    Options o = ParseOptions(
        {"--headless",       "--size", "1024x768",      "--safe-area", "40,0,944,768", "--seed",  "7",
         "--data-dir",       "d",      "--script",      "s.txt",       "--autoplay",   "--trace", "t.jsonl",
         "--screenshot-dir", "shots",  "--max-seconds", "12.5",        "--audio-out",  "a.wav"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    // Fatal if unset, because the next line dereferences it.
    ASSERT_TRUE(o.safeArea);
    EXPECT_EQ(*o.safeArea, (Rect{40, 0, 944, 768}));
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_FLOAT_EQ(o.maxSeconds, 12.5f);
    EXPECT_EQ(o.audioOut, "a.wav");
}

TEST(Options, RejectsBadValuesClearly) {
    // Each message is only a part of the expected text. Several sizes sit just past one limit:
    // 16385 is one pixel too wide, and 2000x499 is too flat because 4 x 499 is 1996. 64x16384
    // shows that the shape limit holds for tall screens too, and 16384x16384 keeps to the side and
    // shape limits, so only the count of pixels can refuse it.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--size", "1024"}, "--size: \"1024\" needs 2 numbers"},
        {{"--size", "10x10"}, "must be whole pixels"},
        {{"--size", "axb"}, "is not valid"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed: must be a whole number"},
        {{"--max-seconds", "0"}, "must be positive"},
        {{"--max-seconds", "1e40"}, "--max-seconds: \"1e40\" is not valid"},  // a double, but no float
        {{"--max-seconds", "inf"}, "--max-seconds: \"inf\" is not valid"},
        {{"--safe-area", "0,0,1e39,10"}, "--safe-area: \"0,0,1e39,10\" is not valid"},
        {{"--size", "16385x768"}, "must be whole pixels between 64 and 16384"},
        {{"--size", "64x16384"}, "--size: \"64x16384\" must be no more than 4 times as wide as high"},
        {{"--size", "16384x16384"}, "must not hold more pixels than an 8K screen"},
        {{"--size", "2000x499"}, "must be no more than 4 times"},
        {{"--safe-area", "0,0,0,10"}, "width and height must be positive"},
        {{"--full-screen"}, "unknown option \"--full-screen\""},
    };
    for (auto& c : cases) {
        try {
            ParseOptions(c.args);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.args[0] << " was accepted";
        } catch (const OptionsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Options, HelpListsEveryFlag) {
    std::string help = OptionsHelp();
    for (const char* flag : {"--headless", "--size", "--safe-area", "--seed", "--data-dir", "--script",
                             "--autoplay", "--trace", "--screenshot-dir", "--max-seconds", "--audio-out",
                             "--fullscreen", "--no-ads", "--toddler", "--trace-counts", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

TEST(Options, ReadsTheFrameStatisticsFlags) {
    Options o = ParseOptions({"--frame-stats", "stats.jsonl", "--render-every-frame"});
    EXPECT_EQ(o.frameStats, "stats.jsonl");
    EXPECT_TRUE(o.renderEveryFrame);
    // An empty argument list gives the defaults, so this shows that the flag above made the
    // difference.
    EXPECT_FALSE(ParseOptions({}).renderEveryFrame);
}

TEST(Options, ReadsTheFullScreenAndAdvertisingFlags) {
    Options o = ParseOptions({"--fullscreen", "--no-ads"});
    EXPECT_TRUE(o.fullscreen);
    // This flag works the other way round: ads is true by default, and giving the flag clears it.
    EXPECT_FALSE(o.ads);
    Options plain = ParseOptions({});
    EXPECT_FALSE(plain.fullscreen) << "a plain start opens a window";
    EXPECT_TRUE(plain.ads) << "the development build keeps its advertising";
}

TEST(Options, ReadsTheSoakFlags) {
    Options o = ParseOptions({"--toddler", "--trace-counts"});
    EXPECT_TRUE(o.toddler);
    EXPECT_TRUE(o.traceCounts);
    // Both are off unless asked for, so an ordinary run has neither.
    EXPECT_FALSE(ParseOptions({}).toddler);
    EXPECT_FALSE(ParseOptions({}).traceCounts);
}
