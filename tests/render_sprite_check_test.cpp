/*
 * Runs UndrawableSprites over a folder of good and broken pictures written for the test, then over
 * the game's own sprites, expecting one line for each picture that fails to draw or shows nothing.
 */
#include <gtest/gtest.h>

#include "content_temp_assets.h"
#include "render/SpriteCheck.h"

using namespace mj;

namespace {

const char* const CIRCLE =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><circle cx='20' cy='20' r='15'/></svg>";

TEST(SpriteCheck, NamesEveryPictureThatDrawsNothing) {
    mj::testing::TempAssets assets;
    assets.Write("sprites/Good.svg", CIRCLE);
    // A thin bar in a very wide picture still draws, so it must not be listed.
    assets.Write("sprites/deep/Thin.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='4000' height='40'>"
                 "<rect y='18' width='4000' height='4'/></svg>");
    // Sixty characters end inside the height attribute, before the circle.
    assets.Write("sprites/Cut.svg", std::string(CIRCLE).substr(0, 60));
    assets.Write("sprites/Junk.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'>a <<< b</svg>");
    assets.Write("sprites/Empty.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'></svg>");
    assets.Write("sprites/Bad.png", "GIF89a");
    assets.Write("sprites/notes.txt", "not a picture");
    std::vector<std::string> found = UndrawableSprites(assets.PathOf("sprites"));
    std::string all;
    for (const auto& line : found) all += line + "\n";
    ASSERT_EQ(found.size(), 4u) << all;
    for (const char* name :
         {"Bad.png: can not be drawn", "Cut.svg: ", "Empty.svg: draws nothing", "Junk.svg: draws nothing"})
        EXPECT_NE(all.find(assets.PathOf("sprites/") + name), std::string::npos) << name << "\n" << all;
}

TEST(SpriteCheck, EveryPictureOfTheGameDraws) {
    std::vector<std::string> found = UndrawableSprites(std::string(MJ_ASSETS_DIR) + "/sprites");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(found.empty()) << found.front();
}

}  // namespace
