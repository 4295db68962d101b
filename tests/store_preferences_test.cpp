/*
 * Checks that PreferencesStore keeps string values across reopening and loses as little as
 * possible when the file or folder is bad. Opening a store reads the file, sets aside what it can
 * not use and clears a leftover temp file; each change then writes the whole set to a temp file
 * that replaces the real one. Memory and disk can differ: a failed save returns false while the
 * running store keeps the new value. So the tests ask the same store for what it holds and open a
 * fresh one to learn what reached the disk.
 */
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

// Binary mode keeps every byte as stored, which the comparison with damaged contents needs. A file
// that can not be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stops every save between writing the temp file and replacing the real one, as a crash would.
class CrashingStore : public PreferencesStore {
  public:
    using PreferencesStore::PreferencesStore;

  protected:
    // Returning false makes the save fail and leaves the temp file behind, without ending the test
    // process.
    bool BeforeReplace() override { return false; }
};

}  // namespace

// GoogleTest builds a new fixture for each test, so each has its own scratch folder. The save
// folder inside it does not exist until a store or temp.Write makes it.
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
        // An empty value is still an entry: after reopening, HasKey is true and the fallback is
        // not used.
        EXPECT_TRUE(prefs.SetString("empty", ""));
    }
    {
        PreferencesStore prefs(Dir());
        EXPECT_EQ(prefs.GetString("ship"), "green");
        EXPECT_EQ(prefs.GetString("astronaut"), "{\"type\":3}");
        EXPECT_TRUE(prefs.HasKey("empty"));
        EXPECT_EQ(prefs.GetString("empty", "fallback"), "");
        EXPECT_TRUE(prefs.DeleteKey("ship"));
        // Deleting a key that is not there counts as success, since the wanted state already
        // holds.
        EXPECT_TRUE(prefs.DeleteKey("never-there"));
        EXPECT_FALSE(prefs.HasKey("ship"));
    }
    PreferencesStore prefs(Dir());
    EXPECT_FALSE(prefs.HasKey("ship"));
    EXPECT_EQ(prefs.GetString("astronaut"), "{\"type\":3}");
    EXPECT_FALSE(fs::exists(prefs.TempPath()));
}

// Two names in one folder are separate stores, so "a" saved in other.json is not seen through the
// default file.
TEST_F(PreferencesStoreTest, FileNameIsChosenByTheCaller) {
    PreferencesStore(Dir(), "other.json").SetString("a", "1");
    EXPECT_TRUE(fs::exists(Dir() + "/other.json"));
    EXPECT_FALSE(PreferencesStore(Dir()).HasKey("a"));
    EXPECT_EQ(PreferencesStore(Dir(), "other.json").GetString("a"), "1");
}

// A damaged file keeps every entry that still reads and is itself kept under another name, with
// one warning naming both; the next save writes a whole file again.
TEST_F(PreferencesStoreTest, DamagedFilesKeepWhatStillReadsAndAreSetAside) {
    struct Case {
        std::string text;
        const char* ship;  // what "ship" reads as afterwards, "" for nothing
        bool setAside;
    };
    // Valid JSON, but 70000 levels deep: a reader that calls itself for each level could run out
    // of stack.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    // Empty or blank files hold nothing worth keeping, so they are not set aside. A value cut off
    // in the middle is dropped, while "ship" before it survives. The explicit lengths 12 and 30
    // carry the zero bytes into the string, which would otherwise end at the first one.
    const std::vector<Case> cases = {
        {"", "", false},
        {"   ", "", false},
        {"{\"ship\": \"bl", "", true},
        {"{\"ship\": \"blue\", \"moon\": \"gr", "blue", true},
        {std::string("\x00\xff\xfe garbage", 12), "", true},
        {"{\"ship\": \"blue\", \"bad\": \"\xff\xfe\"}", "blue", true},
        {std::string("{\"ship\": \"blue\", \"nul\": \"a\0b\"}", 30), "blue", true},
        {"[\"ship\", \"blue\"]", "", true},
        {"null", "", true},
        {"\"ship\"", "", true},
        {"{\"ship\": \"blue\"} trailing", "blue", true},
        {"{\"ship\": \"blue\", \"deep\": " + deep + "}", "blue", true},
        {"{\"size\": 1e999, \"ship\": \"blue\"}", "blue", true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text.substr(0, 40));
        // Clearing the folder makes the numbering start again, so each case looks for ".broken-1".
        fs::remove_all(Dir());
        temp.Write("save/prefs.json", c.text);
        ::testing::internal::CaptureStderr();
        // The file is read in the constructor, so the warning has to be captured around it.
        PreferencesStore prefs(Dir());
        std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(prefs.GetString("ship"), c.ship);
        EXPECT_EQ(fs::exists(File() + ".broken-1"), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(ReadFile(File() + ".broken-1"), c.text) << "kept as it was";
            EXPECT_NE(warning.find(File() + ".broken-1"), std::string::npos) << warning;
        }
        EXPECT_TRUE(prefs.SetString("moon", "red"));
        // Reopening would set the file aside a second time, as ".broken-2", if the save had not
        // replaced the damaged text.
        PreferencesStore reopened(Dir());
        EXPECT_EQ(reopened.GetString("moon"), "red");
        EXPECT_EQ(reopened.GetString("ship"), c.ship);
        EXPECT_FALSE(fs::exists(File() + ".broken-2")) << "the file written again is whole";
    }
}

TEST_F(PreferencesStoreTest, EntriesThatAreNotStringsAreSkipped) {
    temp.Write("save/prefs.json",
               R"({"n": 1, "b": true, "z": null, "o": {"x": "y"}, "a": ["q"], "ship": "blue"})");
    PreferencesStore prefs(Dir());
    // Other types are treated as absent, not turned into text, so 1 does not read as "1" and the
    // fallback is returned.
    for (const char* key : {"n", "b", "z", "o", "a"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetString(key, "none"), "none") << key;
    }
    EXPECT_EQ(prefs.GetString("ship"), "blue");
}

TEST_F(PreferencesStoreTest, PathThatIsAFolderReadsAsEmpty) {
    // A folder stands where the file should be, so there is nothing to read and the rename has no
    // file to replace.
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
        // Finding the new value in the temp file shows that the save got past writing and failed
        // only at the replacement.
        EXPECT_NE(ReadFile(crashing.TempPath()).find("green"), std::string::npos);
    }
    // Opening goes by the real file and removes the temp file; it does not finish the interrupted
    // save.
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
    // False here means the deletion did not reach the disk; the key is gone from memory all the
    // same.
    EXPECT_FALSE(prefs.DeleteKey("ship"));
    EXPECT_FALSE(prefs.HasKey("ship"));
}

TEST_F(PreferencesStoreTest, ReadOnlyFolderDoesNotThrow) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
    PreferencesStore(Dir()).SetString("ship", "blue");
    // Without write permission on the folder no temp file can be made in it, though the existing
    // file can still be read.
    chmod(Dir().c_str(), 0555);
    {
        PreferencesStore prefs(Dir());
        EXPECT_FALSE(prefs.SetString("ship", "green"));
        EXPECT_EQ(prefs.GetString("ship"), "green");
    }
    // Write permission is given back before the last check, and so that the folder's contents can
    // be removed afterwards.
    chmod(Dir().c_str(), 0755);
    EXPECT_EQ(PreferencesStore(Dir()).GetString("ship"), "blue");
}

TEST_F(PreferencesStoreTest, FileFarLargerThanAProfileIsSetAsideAndReadsAsEmpty) {
    // The filler alone is MAX_FILE_BYTES long, so the JSON around it takes the file over the
    // limit.
    std::string huge =
        "{\"ship\": \"blue\", \"junk\": \"" + std::string(PreferencesStore::MAX_FILE_BYTES, 'x') + "\"}";
    // The second round shows that the number moves on instead of overwriting the first file set
    // aside. Unlike a damaged file, one this large is not searched for entries, so "ship" is lost
    // even though it would read.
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

// Only a plain file where saves go can be a save of ours that never finished; a folder there is
// someone else's and stays with what is in it, and saves go another way.
TEST_F(PreferencesStoreTest, AFolderWhereTheTempFileGoesIsLeftAloneAndSavesStillWork) {
    PreferencesStore(Dir()).SetString("ship", "blue");
    // This makes prefs.json.tmp a folder with a file inside, so the usual temp path can be neither
    // written nor simply removed.
    temp.Write("save/prefs.json.tmp/left/over", "x");
    PreferencesStore prefs(Dir());
    EXPECT_EQ(prefs.GetString("ship"), "blue");
    EXPECT_TRUE(prefs.SetString("ship", "green"));
    EXPECT_EQ(ReadFile(Dir() + "/prefs.json.tmp/left/over"), "x");
    EXPECT_EQ(PreferencesStore(Dir()).GetString("ship"), "green");
}

TEST_F(PreferencesStoreTest, FailingSavesAreReportedOnceUntilOneWorks) {
    // One store must live through all the steps, because it remembers whether the current run of
    // failures has been reported.
    PreferencesStore prefs(Dir());
    struct Step {
        bool blocked;  // a non-empty folder where the file goes, which no one can replace
        bool reported;
    };
    // The first failure is reported, the second is silent, the success resets that, and the next
    // failure is reported again.
    const std::vector<Step> steps = {{true, true}, {true, false}, {false, false}, {true, true}};
    for (size_t i = 0; i < steps.size(); ++i) {
        // Removes whatever the last step left, the blocking folder or a saved file, so that each
        // step sets its own conditions.
        fs::remove_all(File());
        if (steps[i].blocked) temp.Write("save/prefs.json/blocked", "x");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(prefs.SetString("ship", "blue" + std::to_string(i)), !steps[i].blocked) << "save " << i;
        std::string said = ::testing::internal::GetCapturedStderr();
        // A report is recognised by the file's path in the captured output, so its wording is free
        // to change.
        EXPECT_EQ(said.find(File()) != std::string::npos, steps[i].reported) << "save " << i << ": " << said;
        EXPECT_EQ(prefs.GetString("ship"), "blue" + std::to_string(i)) << "the game keeps the value";
    }
}
