/*
 * Checks the path of a test script from text to input: parsing turns lines into commands or throws
 * an error with source and line, then a runner carries the commands out against a host, one time
 * step after another. The host here is a fake that records what it is sent and answers from fields
 * the tests change between steps. Node paths are looked up while running, so a script can parse
 * well and still fail at a later step.
 */
#include <gtest/gtest.h>

#include <map>

#include "content_temp_assets.h"
#include "runtime/ScriptRunner.h"

using namespace mj;

namespace {

// Gives the message of the error that parsing throws. Only ScriptError is caught, so another kind
// of exception escapes and fails the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        ParseScript(text, "s.txt");
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "";
}

// Nodes and state are read afresh at each call, so a test can move a node or switch the state
// between two steps. A path that is not in the map counts as not on screen.
struct RecordingHost : ScriptHost {
    std::vector<PointerEvent> events;
    std::map<std::string, Vec2> nodes;
    std::string state = "MainMenuState";
    std::vector<std::string> shots;
    bool quit = false;

    void Pointer(const PointerEvent& e) override { events.push_back(e); }
    std::optional<Vec2> NodeScreenPosition(const std::string& path) override {
        auto it = nodes.find(path);
        return it == nodes.end() ? std::nullopt : std::optional<Vec2>(it->second);
    }
    // 100 px to a world unit, the world's origin at (500, 300).
    Vec2 WorldToScreen(Vec2 world) override { return world * 100.0f + Vec2{500, 300}; }
    Vec2 ScreenSize() override { return {1000, 600}; }
    std::string CurrentState() override { return state; }
    void Screenshot(const std::string& name) override { shots.push_back(name); }
    void Resize(int, int) override {}
    void Quit() override { quit = true; }
};

// Thirty steps make a second, so a drag of 0.1 s takes three of them.
constexpr float STEP = 1.0f / 30.0f;

}  // namespace

TEST(ScriptParser, ReadsEveryCommandAndSkipsComments) {
    auto commands = ParseScript(
        "# a comment\n"
        "wait 1.5\n"
        "tap 10 20   # trailing comment\n"
        "\n"
        "drag @UI/A @States/B 0.5\n"
        "wait-state SchoolState 30\n"
        "screenshot menu\n"
        "resize 1024 768\n"
        "quit\n");
    // Nine lines of text, less the comment and the blank one.
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].seconds, 1.5f);
    EXPECT_EQ(commands[1].from.pixels, (Vec2{10, 20}));
    EXPECT_EQ(commands[1].line, 3);
    EXPECT_EQ(commands[2].from.nodePath, "UI/A");
    EXPECT_EQ(commands[2].to.nodePath, "States/B");
    EXPECT_EQ(commands[2].seconds, 0.5f);
    EXPECT_EQ(commands[3].text, "SchoolState");
    EXPECT_EQ(commands[5].width, 1024);
}

// The resize rows cover separate checks. 64 by 16384 has both sides within 64 to 16384 but fails
// on shape, as 16384 / 64 = 256 and the limit is 4; 16384 by 16384 has a fine shape and fails on
// its pixel total.
TEST(ScriptParser, ErrorsNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"jump 1 2", "s.txt:1: unknown command \"jump\""},
        {"wait\n", "s.txt:1: expected \"wait SECONDS\""},
        {"wait 1\nwait x", "s.txt:2: \"x\" is not a number"},
        {"wait -1", "s.txt:1: a time can not be negative"},
        {"tap 10", "s.txt:1: a point needs X and Y"},
        {"tap @", "s.txt:1: \"@\" needs a node path"},
        {"drag 1 2 3 4", "s.txt:1: expected \"drag X1 Y1 X2 Y2 SECONDS\""},
        {"resize 0 768", "s.txt:1: \"0\" must be a whole number of pixels"},
        {"screenshot ../x", "s.txt:1: a screenshot name can not be a path"},
        {"release now", "s.txt:1: expected \"release\""},
        {"wait 1e99", "s.txt:1: \"1e99\" is not a number"},
        {"wait 1e40", "s.txt:1: \"1e40\" is not a number"},  // a double, but no float
        {"wait inf", "s.txt:1: \"inf\" is not a number"},
        {"wait nan", "s.txt:1: \"nan\" is not a number"},
        {"resize 16385 768", "s.txt:1: \"16385\" must be a whole number of pixels from 64 to 16384"},
        {"resize 1024 63", "s.txt:1: \"63\" must be a whole number of pixels"},
        {"resize 64 16384", "s.txt:1: resize 64 16384: the screen must be no more than 4 times"},
        {"resize 16384 16384",
         "s.txt:1: resize 16384 16384: the screen must not hold more pixels than an 8K"},
        {"tap @UI//MainPage", "s.txt:1: \"@UI//MainPage\" has an empty part in its node path"},
        {"tap @UI/MainPage/", "s.txt:1: \"@UI/MainPage/\" has an empty part"},
        {"tap @/UI", "s.txt:1: \"@/UI\" has an empty part"},
        {"tap @+1,2", "s.txt:1: \"@\" needs a node path"},
        {"tap @UI/A+1", "s.txt:1: an offset must be +DX,DY in world units, not \"+1\""},
        {"tap @UI/A+1,", "s.txt:1: \"\" is not a number"},
        {"drag @A @B+x,1 1", "s.txt:1: \"x\" is not a number"},
        {"\xEF\xBB\xBFjump", "s.txt:1: unknown command \"jump\""},  // the mark is not part of the word
    };
    // The expected text may match any part of the message, so a row can leave out its end.
    for (auto& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos) << c.text << " -> " << ErrorOf(c.text);
}

TEST(ScriptParser, AHugeBadWordIsCutInTheMessage) {
    std::string junk(10'000'000, 'x');
    // The same junk goes where a number, an offset and a command name belong, since each place has
    // its own error.
    for (const std::string& text : {"wait " + junk, "tap @A+" + junk, junk}) {
        std::string error = ErrorOf(text);
        EXPECT_NE(error.find("s.txt:1: "), std::string::npos) << error.substr(0, 80);
        EXPECT_LT(error.size(), 200u);
    }
}

// A point further off the screen than the screen is large, given or reached through a node and its
// offset, is refused with the line, not sent.
TEST(ScriptRunner, PointsFarOutsideTheScreenAreRefused) {
    // The fake screen is 1000 by 600, so x may run from -1000 to 2000 and y from -600 to 1200,
    // ends included: -1000 passes and -1001 is refused.
    struct Case {
        const char* line;
        bool refused;
    } cases[] = {
        {"tap 3e38 10", true},    {"tap -1001 10", true},        {"tap 10 1201", true},
        {"tap @A+3e38,0", true},  {"drag 10 10 1e9 10 1", true}, {"tap -1000 -600", false},
        {"tap 2000 1200", false}, {"tap @A+1,1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingHost host;
        host.nodes["A"] = {10, 20};
        ScriptRunner runner(ParseScript(std::string("wait 0\n") + c.line, "s.txt"), "s.txt");
        std::string error;
        try {
            for (int i = 0; i < 60 && !runner.Done(); ++i) runner.Step(STEP, host);
        } catch (const ScriptError& e) {
            error = e.what();
        }
        EXPECT_EQ(!error.empty(), c.refused) << error;
        if (c.refused) {
            EXPECT_NE(error.find("s.txt:2: "), std::string::npos) << error;
            // A drag may already have pressed at its good start point before the bad end is found,
            // but no move or lift may follow.
            EXPECT_TRUE(host.events.empty() || host.events.back().kind == PointerEvent::Kind::Down)
                << "nothing carried off";
        }
    }
}

TEST(ScriptParser, AcceptsAByteOrderMarkAndDefaultsTheWaitStateLimit) {
    // The hex escape ends before the w because w is no hex digit; a word starting with a to f
    // would be swallowed into it.
    auto commands = ParseScript("\xEF\xBB\xBFwait-state SchoolState\n");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].text, "SchoolState");
    EXPECT_EQ(commands[0].seconds, DEFAULT_WAIT_STATE_SECONDS);
}

TEST(ScriptParser, ScriptsThatAreNotFilesNameThePath) {
    mj::testing::TempAssets dir;
    for (const std::string& path : {dir.Dir(), dir.PathOf("missing.txt")}) {
        try {
            LoadScript(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const ScriptError& e) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the path.
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
    }
}

// Offsets are in world units, 100 px each on this host: A at (10, 20) with +0,-2 gives (10, 20 -
// 200) = (10, -180). In +1e+0,0 the second plus belongs to the exponent, so x is 10 + 100 = 110.
TEST(ScriptRunner, NodePointsMayCarryAWorldOffset) {
    struct Case {
        const char* point;
        Vec2 expected;
    } cases[] = {
        {"@A", {10, 20}},
        {"@A+0,-2", {10, -180}},
        {"@A+-1.5,0.25", {-140, 45}},
        {"@A+1e+0,0", {110, 20}},
    };
    for (auto& c : cases) {
        RecordingHost host;
        host.nodes["A"] = {10, 20};
        ScriptRunner runner(ParseScript(std::string("tap ") + c.point + "\n"), "s");
        for (int i = 0; i < 3 && !runner.Done(); ++i) runner.Step(STEP, host);
        ASSERT_EQ(host.events.size(), 2u) << c.point;
        EXPECT_EQ(host.events[0].position, c.expected) << c.point;
        // The page's lookup of a point reads and places it the same way.
        EXPECT_EQ(ScreenPointOf(ParseNodePoint(c.point + 1), host), std::optional<Vec2>(c.expected))
            << c.point;
    }
}

TEST(ScriptRunner, APointLookedUpAloneIsNoneOffScreenAndItsErrorsSayWhere) {
    RecordingHost host;
    // A lookup outside a script reports a missing node as no point, while a running tap on one
    // throws.
    EXPECT_EQ(ScreenPointOf(ParseNodePoint("Gone+0,-2"), host), std::nullopt);
    try {
        ParseNodePoint("UI//A+0,-2", "page");
        ADD_FAILURE() << "an empty part was read";
    } catch (const ScriptError& e) {
        // The message puts back the @ that the caller left off and drops the offset, quoting just
        // the path.
        EXPECT_EQ(std::string(e.what()), "page: \"@UI//A\" has an empty part in its node path");
    }
}

TEST(ScriptRunner, TapHoldsOneFrameAndDragRestsAtTheEnd) {
    RecordingHost host;
    ScriptRunner runner(ParseScript("tap 5 5\ndrag 0 0 30 0 0.1\n"), "s");
    for (int i = 0; i < 20 && !runner.Done(); ++i) runner.Step(STEP, host);
    ASSERT_TRUE(runner.Done());
    using K = PointerEvent::Kind;
    std::vector<K> kinds;
    for (auto& e : host.events) kinds.push_back(e.kind);
    // tap: down, up; drag: down, 3 moves over 0.1 s, then up a frame later at the end point
    std::vector<K> expected = {K::Down, K::Up, K::Down, K::Move, K::Move, K::Move, K::Up};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(host.events.back().position, (Vec2{30, 0}));
    // Event 3 is the drag's first move: a step of 1/30 s is a third of 0.1 s, so x is a third of
    // 30.
    EXPECT_NEAR(host.events[3].position.x, 10, 0.01);
}

TEST(ScriptRunner, ResolvesNodesWhenTheLineRunsAndFailsOnMissingOnes) {
    RecordingHost host;
    ScriptRunner runner(ParseScript("wait 0.1\ntap @UI/Play\ntap @UI/Gone\n"), "s");
    host.nodes["UI/Play"] = {1, 1};
    // One step uses up about 0.033 s of the 0.1 s wait, so the tap has not yet looked up its node.
    runner.Step(STEP, host);
    host.nodes["UI/Play"] = {50, 60};  // moved before the tap line runs
    try {
        for (int i = 0; i < 10; ++i) runner.Step(STEP, host);
        FAIL() << "expected a missing node error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "s:3: no node \"UI/Gone\" on screen");
    }
    // Both events come from the first tap; the missing node sent not even a press.
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[0].position, (Vec2{50, 60}));
}

TEST(ScriptRunner, WaitStateTimesOutWithTheLine) {
    struct Case {
        const char* line;
        int frames;  // enough to pass the limit
        const char* expected;
    } cases[] = {
        {"wait-state SchoolState 0.5", 30, "s:1: wait-state SchoolState: not reached in 0.5 s"},
        {"wait-state SchoolState", 61 * 30, "s:1: wait-state SchoolState: not reached in 60 s"},
    };
    // The loops run past the limits: 30 steps are 1 s against 0.5 s, and 61 * 30 steps are 61 s
    // against the default 60 s.
    for (auto& c : cases) {
        RecordingHost host;
        ScriptRunner runner(ParseScript(c.line), "s");
        try {
            for (int i = 0; i < c.frames; ++i) runner.Step(STEP, host);
            ADD_FAILURE() << c.line << " never timed out";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
    RecordingHost reached;
    ScriptRunner ok(ParseScript("wait-state SchoolState 0.5\nscreenshot done\n"), "s");
    ok.Step(STEP, reached);
    reached.state = "SchoolState";
    // The step that sees the state reached goes straight on to the screenshot, so the script is
    // done without a third step.
    ok.Step(STEP, reached);
    EXPECT_TRUE(ok.Done());
    EXPECT_EQ(reached.shots, std::vector<std::string>{"done"});
}
