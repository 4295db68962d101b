// Children's software reaches out to no one: the game, played whole, opens no internet socket.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content_temp_assets.h"

namespace {

#ifdef MJ_NET_GUARD

// Runs command with the guard preloaded; what it noted, or "(none)".
std::string SocketsOpenedBy(const mj::testing::TempAssets& dir, const std::string& command) {
    std::string log = dir.PathOf("net.log");
    std::remove(log.c_str());
    std::string run =
        "LD_PRELOAD=" + std::string(MJ_NET_GUARD) + " MJ_NET_LOG=" + log + " " + command + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << run;
    std::ifstream in(log);
    if (!in) return "(none)";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Privacy, TheGuardSeesASocketToTheInternet) {
    mj::testing::TempAssets dir;
    // bash opens one for its /dev/tcp; nothing listens there, which does not matter.
    EXPECT_NE(SocketsOpenedBy(dir, "bash -c '(echo > /dev/tcp/127.0.0.1/9) 2>/dev/null; true'"), "(none)");
}

// A whole journey of the bot, its adverts and its saves included, headless and in a window.
TEST(Privacy, TheGameOpensNoInternetSocket) {
    mj::testing::TempAssets dir;
    std::string game =
        std::string(MJ_EXECUTABLE) + " --autoplay --max-seconds 360 --seed 4 --data-dir " + dir.Dir();
    EXPECT_EQ(SocketsOpenedBy(dir, game + " --headless"), "(none)");
    EXPECT_EQ(
        SocketsOpenedBy(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + game + " --max-seconds 20"),
        "(none)");
}

#endif

}  // namespace
