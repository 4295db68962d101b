/*
 * Runs the real game without a window and judges it from outside, by its exit code, error text,
 * screenshots and trace. The scripted tests go through Headless, which puts the script and all
 * output in one scratch folder; the profile and bot tests build their own command lines, as they
 * need other flags or surroundings. Colours tells a drawn screenshot from a blank one, and Read
 * fetches a text file whole. The trace has one event on each line, so the tests search it as text
 * instead of parsing it.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content_temp_assets.h"

namespace {

struct RunResult {
    // The exit code, or -1 when the process did not end by a normal exit.
    int code;
    std::string err;
};

// Runs the real executable headless in a scratch folder.
RunResult Headless(const mj::testing::TempAssets& dir, const std::string& script,
                   const std::string& extra = "") {
    // Each call replaces the script but keeps the data folder, so a second run in the same dir
    // starts with whatever the first one left there.
    dir.Write("script.txt", script);
    std::string cmd = std::string(MJ_EXECUTABLE) + " --headless --data-dir " + dir.PathOf("data") +
                      " --script " + dir.PathOf("script.txt") + " --screenshot-dir " + dir.PathOf("shots") +
                      " --trace " + dir.PathOf("trace.jsonl") + " " + extra + " 2>" + dir.PathOf("err.txt");
    int status = std::system(cmd.c_str());
    std::ifstream in(dir.PathOf("err.txt"));
    std::stringstream err;
    err << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

// A file that can not be opened reads as an empty string, so a missing trace shows up as a failed
// search.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// How many clearly different colours a screenshot holds: a blank or black frame has one or two.
size_t Colours(const std::string& png, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    // A missing or unreadable picture counts as no colours, which fails the callers' lower bound.
    // width and height then keep their old values.
    if (!loaded) return 0;
    // In this format the bytes of a pixel lie as red, green, blue, alpha on every machine, which
    // the indexes 0 to 2 below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = s->w;
    height = s->h;
    std::set<uint32_t> seen;
    // Every seventh pixel both ways is enough to judge by: a 1024x768 picture gives 147 x 110 =
    // 16170 samples.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            // A row may be padded, so rows are stepped by pitch and not by width times 4.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Only the top four bits of each channel count, so close shades fall together: 200,
            // 100, 50 becomes 12, 6, 3 and is kept as 0xC63.
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    SDL_FreeSurface(s);
    return seen.size();
}

}  // namespace

TEST(HeadlessRun, PlaysAScriptAndShowsTheMenuOnBothScreenShapes) {
    mj::testing::TempAssets dir;
    RunResult r = Headless(dir,
                           "wait 3\n"
                           "screenshot menu\n"
                           "tap @UI/MainPage/SaveArea/PlayButton\n"
                           "wait-state EngineeringState 1\n"
                           "wait 3\n"
                           "resize 1920 1080\n"
                           "tap @UI/EngineeringPage/SafeArea/HomeButton\n"
                           "wait 3\n"
                           "screenshot wide\n"
                           "quit\n",
                           "--size 1024x768");
    // Stops here on a failed run, since the screenshots and the trace would then say little; the
    // game's own error text is shown instead.
    ASSERT_EQ(r.code, 0) << r.err;
    int w = 0, h = 0;
    EXPECT_GT(Colours(dir.PathOf("shots/menu.png"), w, h), 40u) << "the menu is drawn, not blank";
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_GT(Colours(dir.PathOf("shots/wide.png"), w, h), 40u);
    // The run began at 1024x768, so this width shows that the resize in the script reached the
    // screenshot.
    EXPECT_EQ(w, 1920);
    std::string trace = Read(dir.PathOf("trace.jsonl"));
    // The time is part of the match: the menu must be entered at the very start of the run.
    EXPECT_NE(trace.find(R"({"t":0.0,"ev":"state","name":"MainMenuState"})"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("ev":"state","name":"EngineeringState")"), std::string::npos);
    EXPECT_NE(trace.find(R"("ev":"page","name":"MainPage")"), std::string::npos);
    EXPECT_NE(trace.find(R"({"t":)"), std::string::npos);
    EXPECT_NE(trace.find(R"("ev":"quit")"), std::string::npos);
}

TEST(HeadlessRun, ReportsScriptFaultsWithTheirLine) {
    mj::testing::TempAssets dir;
    // The fault is on the second line, where tap has an X but no Y, and the message must give that
    // line's number.
    RunResult bad = Headless(dir, "wait 1\ntap 10\n");
    EXPECT_EQ(bad.code, 4);
    EXPECT_NE(bad.err.find("script.txt:2: a point needs X and Y"), std::string::npos) << bad.err;
    // This line is well formed and fails only in play, when the two seconds run out, yet it ends
    // with the same code 4.
    RunResult late = Headless(dir, "wait-state SchoolState 2\n");
    EXPECT_EQ(late.code, 4);
    EXPECT_NE(late.err.find("moonjourney: " + dir.PathOf("script.txt") +
                            ":1: wait-state SchoolState: not reached in 2 s"),
              std::string::npos)
        << late.err;
}

TEST(HeadlessRun, PathsThatCanNotBeUsedAreClearErrors) {
    mj::testing::TempAssets dir;
    // The file inside is there only to make the folder exist. The plain file below serves as a
    // parent under which nothing can be created.
    dir.Write("folder/x", "");
    dir.Write("file", "");
    struct Case {
        const char* label;
        std::string extra;
        std::string expected;
    } cases[] = {
        {"script is a folder", "--script " + dir.PathOf("folder"), dir.PathOf("folder") + ": is a folder"},
        {"trace under a file", "--trace " + dir.PathOf("file/trace.jsonl"),
         dir.PathOf("file/trace.jsonl") + ": can not open the trace file"},
        {"endless time limit", "--max-seconds 1e40", "--max-seconds: \"1e40\" is not valid"},
        // What a run was asked to write must be written, or the run fails naming option and file.
        {"trace to a full disk", "--trace /dev/full",
         "--trace: /dev/full: can not be written (No space left"},
        {"screenshots under a file", "--screenshot-dir " + dir.PathOf("file/shots"),
         "--screenshot-dir: " + dir.PathOf("file/shots") + ": can not be made a folder"},
        {"content that is not", "--assets " + dir.PathOf("folder"),
         "--assets: " + dir.PathOf("folder") + ": holds no game content"},
    };
    for (auto& c : cases) {
        // The later flag wins over the one Headless gives.
        RunResult r = Headless(dir, "quit\n", c.extra);
        EXPECT_NE(r.code, 0) << c.label;
        // The program's name is joined to the expected text, so the message must begin with the
        // option or path at fault and not just mention it somewhere.
        EXPECT_NE(r.err.find("moonjourney: " + c.expected), std::string::npos) << c.label << ": " << r.err;
    }
}

// A demo or test run never touches the child's own profile: without --data-dir it plays on a
// fresh one of its own, gone when it ends.
TEST(HeadlessRun, WithoutADataFolderTheChildsProfileIsLeftAlone) {
    mj::testing::TempAssets home;
    // XDG_DATA_HOME points at this folder below, so the file stands where the game would look for
    // the child's saves. PlayerData is JSON held inside a JSON string, hence the escaped quotes.
    home.Write("MoonJourney/MoonJourney/prefs.json", R"({"PlayerData":"{\"shipType\":4}"})");
    std::string before = Read(home.PathOf("MoonJourney/MoonJourney/prefs.json"));
    for (const char* run : {"--headless --max-seconds 3", "--headless --autoplay --max-seconds 40"}) {
        // TMPDIR is the same folder, so a temporary profile that outlives its run turns up in the
        // listing at the end.
        std::string cmd = "XDG_DATA_HOME=" + home.Dir() + " TMPDIR=" + home.PathOf("") + " " +
                          std::string(MJ_EXECUTABLE) + " " + run + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << run;
        EXPECT_EQ(Read(home.PathOf("MoonJourney/MoonJourney/prefs.json")), before) << run;
    }
    // rfind with position 0 matches only at the start of the name, so this asks whether an entry
    // begins with the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(home.Dir()))
        EXPECT_EQ(entry.path().filename().string().rfind("moonjourney-profile-", 0), std::string::npos)
            << "left behind: " << entry.path();
}

TEST(HeadlessRun, TheBotChildPlaysOnAndEveryLeftSceneIsDisposedOnce) {
    mj::testing::TempAssets dir;
    dir.Write("script.txt", "");
    std::string cmd = std::string(MJ_EXECUTABLE) +
                      " --headless --autoplay --max-seconds 1500 --seed 5 --data-dir " + dir.PathOf("data") +
                      " --trace " + dir.PathOf("trace.jsonl") + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir.PathOf("trace.jsonl"));
    int states = 0, disposed = 0, hangar = 0, school = 0, shown = 0, closed = 0;
    std::set<std::string> rockets;
    for (std::string line; std::getline(in, line);) {
        // Each comparison adds 0 or 1, so a line counts at most once for each kind of event.
        states += line.find(R"("ev":"state")") != std::string::npos;
        hangar += line.find(R"("name":"EngineeringState")") != std::string::npos;
        school += line.find(R"("name":"SchoolState")") != std::string::npos;
        // The saved data is quoted inside the trace line, so a backslash stands before the quote.
        // The searched text is 11 characters long, and the one after it is the rocket's digit.
        if (auto at = line.find(R"(shipType\":)"); at != std::string::npos)
            rockets.insert(line.substr(at + 11, 1));
        disposed += line.find(R"("ev":"dispose")") != std::string::npos;
        shown += line.find(R"("kind":"interstitial","action":"show")") != std::string::npos;
        closed += line.find(R"("kind":"interstitial","action":"closed")") != std::string::npos;
    }
    EXPECT_GE(hangar, 6) << "the bot keeps starting journeys";
    // Time may run out while the last rocket is being built, so one hangar visit may lack its
    // school: six visits need at least five.
    EXPECT_GE(school, hangar - 1) << "and builds and fuels its rocket each time";
    EXPECT_GE(rockets.size(), 5u) << "a different rocket each journey";
    EXPECT_EQ(disposed, states) << "every scene is disposed once, the one open at the end too";
    EXPECT_GT(shown, 3);
    // In the same way, the last advertisement may still be open when the run ends.
    EXPECT_GE(closed, shown - 1) << "the bot closes the advertisements";
}
