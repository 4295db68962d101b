#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content_temp_assets.h"
#include "store/PreferencesStore.h"

using namespace mj;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stops every save between writing the temp file and replacing the real one, as a crash would.
class CrashingStore : public PreferencesStore {
  public:
    using PreferencesStore::PreferencesStore;

  protected:
    bool BeforeReplace() override { return false; }
};

}  // namespace

class PreferencesStoreTest : public ::testing::Test {
  protected:
    std::string Dir() const { return temp.PathOf("save"); }
    std::string File() const { return Dir() + "/prefs.json"; }

    mj::testing::TempAssets temp;
};

TEST_F(PreferencesStoreTest, ValuesSurviveReopeningAndDeletesPersist) {
    {
        PreferencesStore prefs(Dir());
        EXPECT_TRUE(fs::is_directory(Dir())) << "the folder is made when missing";
        EXPECT_FALSE(prefs.HasKey("ship"));
        EXPECT_EQ(prefs.GetString("ship", "red"), "red");
        EXPECT_TRUE(prefs.SetString("ship", "blue"));
        EXPECT_TRUE(prefs.SetString("astronaut", "{\"type\":3}"));
        EXPECT_TRUE(prefs.SetString("ship", "green"));
        EXPECT_TRUE(prefs.SetString("empty", ""));
    }
    {
        PreferencesStore prefs(Dir());
        EXPECT_EQ(prefs.GetString("ship"), "green");
        EXPECT_EQ(prefs.GetString("astronaut"), "{\"type\":3}");
        EXPECT_TRUE(prefs.HasKey("empty"));
        EXPECT_EQ(prefs.GetString("empty", "fallback"), "");
        EXPECT_TRUE(prefs.DeleteKey("ship"));
        EXPECT_TRUE(prefs.DeleteKey("never-there"));
        EXPECT_FALSE(prefs.HasKey("ship"));
    }
    PreferencesStore prefs(Dir());
    EXPECT_FALSE(prefs.HasKey("ship"));
    EXPECT_EQ(prefs.GetString("astronaut"), "{\"type\":3}");
    EXPECT_FALSE(fs::exists(prefs.TempPath()));
}

TEST_F(PreferencesStoreTest, FileNameIsChosenByTheCaller) {
    PreferencesStore(Dir(), "other.json").SetString("a", "1");
    EXPECT_TRUE(fs::exists(Dir() + "/other.json"));
    EXPECT_FALSE(PreferencesStore(Dir()).HasKey("a"));
    EXPECT_EQ(PreferencesStore(Dir(), "other.json").GetString("a"), "1");
}

TEST_F(PreferencesStoreTest, DamagedFilesReadAsEmptyAndCanBeWrittenAgain) {
    const std::vector<std::string> contents = {
        "",
        "   ",
        "{\"ship\": \"bl",
        "\x00\xff\xfe garbage",
        "[\"ship\", \"blue\"]",
        "null",
        "\"ship\"",
        "{\"ship\": \"blue\"} trailing",
        "{\"ship\": \"blue\", \"deep\": " + std::string(70000, '[') + std::string(70000, ']') + "}",
    };
    for (const auto& text : contents) {
        temp.Write("save/prefs.json", text);
        PreferencesStore prefs(Dir());
        EXPECT_FALSE(prefs.HasKey("ship")) << text.substr(0, 40);
        EXPECT_TRUE(prefs.SetString("ship", "red")) << text.substr(0, 40);
        EXPECT_EQ(PreferencesStore(Dir()).GetString("ship"), "red") << text.substr(0, 40);
    }
}

TEST_F(PreferencesStoreTest, EntriesThatAreNotStringsAreSkipped) {
    temp.Write("save/prefs.json",
               R"({"n": 1, "b": true, "z": null, "o": {"x": "y"}, "a": ["q"], "ship": "blue"})");
    PreferencesStore prefs(Dir());
    for (const char* key : {"n", "b", "z", "o", "a"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetString(key, "none"), "none") << key;
    }
    EXPECT_EQ(prefs.GetString("ship"), "blue");
}

TEST_F(PreferencesStoreTest, PathThatIsAFolderReadsAsEmpty) {
    fs::create_directories(File());
    PreferencesStore prefs(Dir());
    EXPECT_FALSE(prefs.HasKey("ship"));
    EXPECT_FALSE(prefs.SetString("ship", "blue")) << "cannot replace a folder";
    EXPECT_EQ(prefs.GetString("ship"), "blue");
}

TEST_F(PreferencesStoreTest, InterruptedSaveKeepsTheOldValueAndLeftoversAreCleared) {
    PreferencesStore(Dir()).SetString("ship", "blue");
    {
        CrashingStore crashing(Dir());
        EXPECT_FALSE(crashing.SetString("ship", "green"));
        EXPECT_EQ(crashing.GetString("ship"), "green") << "this run keeps the new value";
        ASSERT_TRUE(fs::exists(crashing.TempPath())) << "the crash left the new file unrenamed";
        EXPECT_NE(ReadFile(crashing.TempPath()).find("green"), std::string::npos);
    }
    PreferencesStore reopened(Dir());
    EXPECT_EQ(reopened.GetString("ship"), "blue");
    EXPECT_FALSE(fs::exists(reopened.TempPath()));
    EXPECT_TRUE(reopened.SetString("ship", "green"));
    EXPECT_EQ(PreferencesStore(Dir()).GetString("ship"), "green");
}

TEST_F(PreferencesStoreTest, UnwritableFolderKeepsValuesInMemory) {
    // A folder beneath a plain file cannot exist, whoever runs the test.
    temp.Write("blocker", "x");
    PreferencesStore prefs(temp.PathOf("blocker/save"));
    EXPECT_FALSE(prefs.SetString("ship", "blue"));
    EXPECT_EQ(prefs.GetString("ship"), "blue");
    EXPECT_FALSE(prefs.DeleteKey("ship"));
    EXPECT_FALSE(prefs.HasKey("ship"));
}

TEST_F(PreferencesStoreTest, ReadOnlyFolderDoesNotThrow) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
    PreferencesStore(Dir()).SetString("ship", "blue");
    chmod(Dir().c_str(), 0555);
    {
        PreferencesStore prefs(Dir());
        EXPECT_FALSE(prefs.SetString("ship", "green"));
        EXPECT_EQ(prefs.GetString("ship"), "green");
    }
    chmod(Dir().c_str(), 0755);
    EXPECT_EQ(PreferencesStore(Dir()).GetString("ship"), "blue");
}

TEST_F(PreferencesStoreTest, FileFarLargerThanAProfileIsSetAsideAndReadsAsEmpty) {
    std::string huge =
        "{\"ship\": \"blue\", \"junk\": \"" + std::string(PreferencesStore::MAX_FILE_BYTES, 'x') + "\"}";
    for (const char* aside : {"prefs.json.too-large-1", "prefs.json.too-large-2"}) {
        temp.Write("save/prefs.json", huge);
        ::testing::internal::CaptureStderr();
        PreferencesStore prefs(Dir());
        std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(prefs.HasKey("ship")) << aside;
        EXPECT_NE(warning.find(aside), std::string::npos) << warning;
        EXPECT_EQ(fs::file_size(Dir() + "/" + aside), huge.size()) << "kept whole, under a new name";
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_TRUE(prefs.SetString("ship", "red"));
        EXPECT_LT(fs::file_size(File()), 100u) << "the junk is not written back";
    }
}

TEST_F(PreferencesStoreTest, StaleTempFolderIsClearedRatherThanBlockingSaves) {
    PreferencesStore(Dir()).SetString("ship", "blue");
    temp.Write("save/prefs.json.tmp/left/over", "x");
    PreferencesStore prefs(Dir());
    EXPECT_FALSE(fs::exists(prefs.TempPath())) << "cleared at start";
    temp.Write("save/prefs.json.tmp/left/over", "x");
    EXPECT_TRUE(prefs.SetString("ship", "green")) << "cleared at a save";
    EXPECT_EQ(PreferencesStore(Dir()).GetString("ship"), "green");
}

TEST_F(PreferencesStoreTest, FailingSavesAreReportedOnceUntilOneWorks) {
    PreferencesStore prefs(Dir());
    struct Step {
        bool blocked;  // a non-empty folder where the file goes, which no one can replace
        bool reported;
    };
    const std::vector<Step> steps = {{true, true}, {true, false}, {false, false}, {true, true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        fs::remove_all(File());
        if (steps[i].blocked) temp.Write("save/prefs.json/blocked", "x");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(prefs.SetString("ship", "blue" + std::to_string(i)), !steps[i].blocked) << "save " << i;
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find(File()) != std::string::npos, steps[i].reported) << "save " << i << ": " << said;
        EXPECT_EQ(prefs.GetString("ship"), "blue" + std::to_string(i)) << "the game keeps the value";
    }
}
