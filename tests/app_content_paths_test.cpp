/*
 * Checks how the game finds its content: by searching from the executable's folder in several
 * layouts, by failing with an error that names the folder, and by the --assets flag. The first two
 * call FindContentPaths on scratch folders, while the last runs the real executable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ContentPaths.h"
#include "content/ContentError.h"
#include "content_temp_assets.h"
#include "param_name.h"

using mj::testing::TempAssets;

namespace {

struct LayoutCase {
    const char* label;
    const char* executableDir;  // inside the scratch folder
    const char* layoutDir;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.label;
}

class ContentPathsLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ContentPathsLayout, FindsTheContentFromTheExecutablesFolder) {
    TempAssets root;
    const std::string layout = root.PathOf(GetParam().layoutDir);
    // Only the scene file is written into the layout. The sounds and fonts paths are expected all
    // the same, though neither exists here.
    root.Write(std::string(GetParam().layoutDir) + "/assets/scene/scene.json", "{}");
    root.Write(std::string(GetParam().executableDir) + "/moonjourney", "");
    mj::ContentPaths paths = mj::FindContentPaths(root.PathOf(GetParam().executableDir));
    EXPECT_EQ(paths.assetsDir, layout + "/assets");
    EXPECT_EQ(paths.soundsDir, layout + "/sounds");
    EXPECT_EQ(paths.fontFile, layout + "/fonts/ComicNeue-Bold.otf");
}

INSTANTIATE_TEST_SUITE_P(
    App, ContentPathsLayout,
    ::testing::Values(LayoutCase{"BuildTreeBesideTheExecutable", "build", "build/share/moonjourney"},
                      LayoutCase{"InstallAboveBin", "prefix/bin", "prefix/share/moonjourney"},
                      LayoutCase{"InstallAboveBinGivenWithASlash", "prefix/bin/",
                                 "prefix/share/moonjourney"}),
    mj::testing::PrintedName());

TEST(ContentPaths, AFolderWithoutContentIsAnErrorNamingIt) {
    TempAssets root;
    root.Write("bin/moonjourney", "");
    root.Write("share/moonjourney/sounds/Click.wav", "");  // sounds alone are not the content
    // Caught by hand and not with EXPECT_THROW, because the message must contain the folder that
    // was searched.
    try {
        mj::FindContentPaths(root.PathOf("bin"));
        FAIL() << "no error";
    } catch (const mj::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(root.PathOf("bin")), std::string::npos) << e.what();
    }
}

// The copy's own fault shows that the game read the copy, not its usual content.
TEST(ContentPaths, AssetsFlagLoadsTheContentFromAnotherFolder) {
    TempAssets copy;
    // The misspelt key is what makes this scene fail to load, so leave it as it is. The node's
    // name marks the error as coming from the copy.
    copy.Scene("scene.json", R"({"nodes": [{"name": "OnlyInTheCopy", "positon": [0, 0]}]})");
    std::string cmd = std::string(MJ_EXECUTABLE) + " --headless --max-seconds 1 --data-dir " +
                      copy.PathOf("data") + " --assets " + copy.Dir() + " 2>" + copy.PathOf("err.txt");
    int status = std::system(cmd.c_str());
    std::ifstream in(copy.PathOf("err.txt"));
    std::stringstream err;
    err << in.rdbuf();
    // The status from std::system is in wait format and needs unpacking. A run ended by a signal
    // becomes -1, which can't be taken for the expected exit code 3.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3) << err.str();
    EXPECT_NE(err.str().find("OnlyInTheCopy"), std::string::npos) << err.str();
}

}  // namespace
