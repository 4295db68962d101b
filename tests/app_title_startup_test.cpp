// The start-up as a player meets it, through the real executable: the title is the first frame,
// the menu fades in from it with the start-up's timing, and afterwards nothing of it is left.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "TitlePicture.h"
#include "content_temp_assets.h"

namespace {

// The first frame, one under the start-up's opaque cover, one after the menu has faded in.
constexpr const char* SCRIPT =
    "screenshot first\n"
    "wait 1\n"
    "screenshot covered\n"
    "wait 2.5\n"
    "screenshot menu\n"
    "quit\n";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Clearly different colours in a screenshot: a black frame has one.
size_t Colours(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<uint32_t> seen;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            seen.insert(uint32_t(p[0] >> 4) << 8 | uint32_t(p[1] >> 4) << 4 | uint32_t(p[2] >> 4));
        }
    SDL_FreeSurface(s);
    return seen.size();
}

// The script run headless in a folder of its own, with the given content; false when it failed.
bool RunGame(const mj::testing::TempAssets& dir, const std::string& run, const std::string& assets) {
    std::string cmd = std::string(MJ_EXECUTABLE) + " --headless --size 1024x768 --seed 3 --assets " + assets +
                      " --data-dir " + dir.PathOf(run + "/data") + " --script " + dir.PathOf("script.txt") +
                      " --screenshot-dir " + dir.PathOf(run + "/shots") + " --trace " +
                      dir.PathOf(run + "/trace.jsonl") + " 2>" + dir.PathOf(run + ".err");
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The state and page lines of a trace, in order.
std::string Switches(const std::string& trace) {
    std::stringstream in(trace), out;
    for (std::string line; std::getline(in, line);)
        if (line.find(R"("ev":"state")") != std::string::npos ||
            line.find(R"("ev":"page")") != std::string::npos)
            out << line << "\n";
    return out.str();
}

// The same run with the title and then, in the same folder, with a plain black title, as the
// cover is without one: the picture may change only the frames under the start-up's cover, never
// the game. The same folder, since where the content lies may shift a pixel's rounding.
TEST(TitleStartup, TheTitleShowsFirstAndChangesNothingAfterTheStartUp) {
    mj::testing::TempAssets dir;
    dir.Write("script.txt", SCRIPT);
    std::filesystem::copy(MJ_ASSETS_DIR, dir.PathOf("assets"), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(RunGame(dir, "titled-run", dir.PathOf("assets"))) << Read(dir.PathOf("titled-run.err"));
    dir.Write(std::string("assets/") + mj::TitlePicture::PATH_IN_ASSETS,
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="2520" height="1080" viewBox="0 0 2520 1080">)"
              R"(<rect width="2520" height="1080" fill="#000000"/></svg>)");
    ASSERT_TRUE(RunGame(dir, "black-run", dir.PathOf("assets"))) << Read(dir.PathOf("black-run.err"));

    EXPECT_GT(Colours(dir.PathOf("titled-run/shots/first.png")), 40u) << "the first frame is the title";
    EXPECT_GT(Colours(dir.PathOf("titled-run/shots/covered.png")), 40u) << "and stays under the cover";
    EXPECT_LE(Colours(dir.PathOf("black-run/shots/first.png")), 2u);
    EXPECT_TRUE(Read(dir.PathOf("titled-run/shots/menu.png")) == Read(dir.PathOf("black-run/shots/menu.png")))
        << "after the fade the menu is the same picture";

    std::string titled = Read(dir.PathOf("titled-run/trace.jsonl"));
    EXPECT_TRUE(titled == Read(dir.PathOf("black-run/trace.jsonl"))) << "the title changes no trace";
    EXPECT_EQ(Switches(titled),
              "{\"t\":0.0,\"ev\":\"state\",\"name\":\"MainMenuState\"}\n"
              "{\"t\":1.2,\"ev\":\"page\",\"name\":\"MainPage\"}\n")
        << "the start-up fades out for 1.2 s and shows the menu's page";
}

}  // namespace
