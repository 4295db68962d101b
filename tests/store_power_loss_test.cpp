#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "content_temp_assets.h"
#include "param_name.h"
#include "rocket_choice_script.h"
#include "store/AtomicWrite.h"
#include "store/JsonRecord.h"
#include "store/PreferencesStore.h"

using namespace mj;
namespace fs = std::filesystem;

namespace {

constexpr const char* KEY = "PlayerData";

// Save number `save` of one trial. Even saves span several pages and odd ones are short, so a file
// torn or mixed between two saves can not pass for either.
std::string RecordFor(int trial, int save) {
    std::string mark = "trial " + std::to_string(trial) + " save " + std::to_string(save) + ";";
    return save % 2 == 0 ? mark + std::string(9000, 'x') + mark : mark;
}

// A store that can stop itself dead at one save, after the new file is synced and before it
// replaces the old one: the one moment a random kill hits least often.
class DyingStore : public PreferencesStore {
  public:
    DyingStore(const std::string& dir, int dieAt) : PreferencesStore(dir), _dieAt(dieAt) {}

  protected:
    bool BeforeReplace() override {
        if (_saves++ == _dieAt) ::raise(SIGKILL);
        return true;
    }

  private:
    int _dieAt;
    int _saves = 0;
};

// The child's life: saves record after record until killed, saying "saved N" after each.
void SaveUntilKilled(const std::string& dir, int trial, int dieAt) {
    DyingStore store(dir, dieAt);
    std::fprintf(stderr, "ready\n");
    for (int save = 0;; ++save) {
        if (!store.SetString(KEY, RecordFor(trial, save)))
            std::fprintf(stderr, "FAULT: save %d failed\n", save);
        std::fprintf(stderr, "saved %d\n", save);
    }
}

// The number of the last save the child said had returned, -1 for none.
int LastSaved(const std::string& said) {
    int last = -1;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("saved ", 0) == 0) last = std::stoi(line.substr(6));
    return last;
}

std::set<std::string> Entries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// How long one save takes here, in microseconds, so that kills can be spread over a few saves.
long SaveMicros(const std::string& dir) {
    PreferencesStore store(dir);
    auto start = std::chrono::steady_clock::now();
    constexpr int SAVES = 8;
    for (int save = 0; save < SAVES; ++save) store.SetString(KEY, RecordFor(0, save));
    auto spent = std::chrono::steady_clock::now() - start;
    return std::max(1L, long(std::chrono::duration_cast<std::chrono::microseconds>(spent).count() / SAVES));
}

// A fresh store on the folder, with what it said while opening.
struct Reopened {
    std::string record;
    std::string keep;
    std::string said;
};

Reopened Reopen(const std::string& dir) {
    ::testing::internal::CaptureStderr();
    PreferencesStore store(dir);
    std::string said = ::testing::internal::GetCapturedStderr();
    return {store.GetString(KEY, "<defaults>"), store.GetString("keep", "<defaults>"), said};
}

std::string Describe(const std::string& record) {
    return record.size() > 60 ? record.substr(0, 30) + "..." : record;
}

}  // namespace

// A child saves record after record through the real store and is killed at a random moment
// (seeded, spread over a few saves: writing, syncing, renaming); every fifth also stops itself
// between sync and rename. A fresh store then finds the last save that returned or the one after
// it, never a mix, never nothing, and a temp file left by a kill is gone once a store has opened.
TEST(PowerLoss, AKilledSaveLeavesTheOldRecordOrTheNewOne) {
    mj::testing::TempAssets temp;
    const std::string dir = temp.PathOf("data");
    const long saveMicros = SaveMicros(temp.PathOf("timing"));
    PreferencesStore(dir).SetString("keep", "me");
    std::string previous = "<defaults>";
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> delay(0, 4 * saveMicros);
    std::uniform_int_distribution<int> dieAt(0, 3);
    constexpr int TRIALS = 300;
    int tempsLeft = 0, inFlightFound = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int stopAt = trial % 5 == 0 ? dieAt(random) : -1;
        long wait = delay(random);
        mj::testing::ChildProcess child([&] { SaveUntilKilled(dir, trial, stopAt); });
        ASSERT_TRUE(child.WaitFor("ready\n")) << child.Said();
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        child.Kill();
        ASSERT_EQ(child.Wait(), -SIGKILL) << child.Said();
        EXPECT_EQ(mj::testing::LinesWith(child.Said(), "FAULT"), 0) << child.Said();
        const int last = LastSaved(child.Said());

        std::set<std::string> left = Entries(dir);
        tempsLeft += left.erase("prefs.json.tmp");
        EXPECT_EQ(left, std::set<std::string>{"prefs.json"}) << "nothing else piles up";

        Reopened fresh = Reopen(dir);
        EXPECT_EQ(fresh.said, "") << "no damage to report";
        EXPECT_EQ(fresh.keep, "me") << "never the defaults";
        std::string old = last < 0 ? previous : RecordFor(trial, last);
        std::string next = RecordFor(trial, last + 1);
        EXPECT_TRUE(fresh.record == old || fresh.record == next)
            << "found " << Describe(fresh.record) << ", not " << Describe(old) << " or " << Describe(next);
        inFlightFound += fresh.record == next;
        EXPECT_EQ(Entries(dir), std::set<std::string>{"prefs.json"}) << "the leftover is cleared on opening";
        previous = fresh.record;
    }
    std::printf("a save took %ld us; of %d kills, %d left a temp file and %d found the save in flight\n",
                saveMicros, TRIALS, tempsLeft, inFlightFound);
}

namespace {

const char* const PROFILE_KEYS[] = {"isSFXEnabled", "isMusicEnabled", "astronautType",
                                    "shipType",     "moonColor",      "playerColor"};

// The saved file read as bytes, without the store's forgiveness: it must be one whole record.
void ExpectWholeRecord(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto doc = nlohmann::json::parse(bytes.str(), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << bytes.str();
    ASSERT_TRUE(doc.contains(KEY) && doc[KEY].is_string()) << bytes.str();
    std::optional<JsonRecord> record = JsonRecord::Parse(doc[KEY].get<std::string>());
    ASSERT_TRUE(record) << bytes.str();
    EXPECT_FALSE(record->Salvaged()) << bytes.str();
    for (const char* key : PROFILE_KEYS) EXPECT_TRUE(record->Has(key)) << key << " in " << bytes.str();
}

std::vector<std::string> Game(const std::string& dataDir, int seed, const char* maxSeconds) {
    return {MJ_EXECUTABLE, "--headless",         "--autoplay", "--max-seconds", maxSeconds,
            "--seed",      std::to_string(seed), "--data-dir", dataDir};
}

}  // namespace

// The real game, killed at random moments of a headless journey and started again on the same
// folder: the record it left reads whole and the next start says nothing is wrong.
TEST(PowerLoss, TheGameKilledMidJourneyStartsAgainOnAWholeRecord) {
    mj::testing::TempAssets temp;
    const std::string dir = temp.PathOf("data");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMs(300, 2500);
    for (int trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int wait = delayMs(random);
        {
            mj::testing::ChildProcess game([&] { mj::testing::Exec(Game(dir, trial + 1, "100000")); });
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            game.Kill();
            ASSERT_EQ(game.Wait(), -SIGKILL) << game.Said();
        }
        if (!fs::exists(dir + "/prefs.json")) continue;  // killed before its first save
        ExpectWholeRecord(dir + "/prefs.json");
        mj::testing::ChildProcess again([&] { mj::testing::Exec(Game(dir, trial + 1, "5")); });
        ASSERT_EQ(again.Wait(), 0) << again.Said();
        for (const char* trouble : {"damaged", "broken", "cannot save"})
            EXPECT_EQ(again.Said().find(trouble), std::string::npos) << again.Said();
        EXPECT_EQ(Entries(dir), std::set<std::string>{"prefs.json"}) << "a leftover temp file is cleared";
        ExpectWholeRecord(dir + "/prefs.json");
    }
}

namespace {

struct FolderToMake {
    const char* name;
    const char* path;  // under a scratch folder holding a plain file "file" and a folder "there"
    bool made;
};

void PrintTo(const FolderToMake& c, std::ostream* os) {
    *os << c.name;
}

const FolderToMake FOLDERS_TO_MAKE[] = {
    {"AlreadyThere", "there", true},        {"SeveralMissing", "there/a/b/c", true},
    {"TrailingSlash", "there/d/e/", true},  {"APlainFile", "file", false},
    {"UnderAPlainFile", "file/a/b", false},
};

class MakeFolderDurablyTest : public ::testing::TestWithParam<FolderToMake> {};

}  // namespace

// The store makes its folder this way before every save; when it can not, the reason is the
// folder's and the file above it is left as it was.
TEST_P(MakeFolderDurablyTest, MakesTheFolderOrSaysWhyNot) {
    mj::testing::TempAssets temp;
    temp.Write("file", "x");
    fs::create_directories(temp.PathOf("there"));
    std::error_code error;
    const std::string path = temp.PathOf(GetParam().path);
    EXPECT_EQ(MakeFolderDurably(path, error), GetParam().made) << error.message();
    EXPECT_EQ(fs::is_directory(path), GetParam().made);
    if (GetParam().made) {
        EXPECT_FALSE(error) << error.message();
    } else {
        EXPECT_EQ(error, std::make_error_code(std::errc::not_a_directory)) << error.message();
    }
    EXPECT_EQ(std::ifstream(temp.PathOf("file")).get(), 'x');
}

INSTANTIATE_TEST_SUITE_P(Durability, MakeFolderDurablyTest, ::testing::ValuesIn(FOLDERS_TO_MAKE),
                         mj::testing::PrintedName());

namespace {

// The store's durable steps in a system call trace (strace's, one call a line), in order: a sync of
// the parent, the temp file or the data folder, and the rename of the temp file over the record.
std::vector<std::string> DurableSteps(const std::string& calls, const std::string& dir) {
    const std::map<std::string, std::string> opened = {
        {"\"" + fs::path(dir).parent_path().string() + "\"", "parent"},
        {"\"" + dir + "\"", "folder"},
        {"\"" + dir + "/prefs.json.tmp\"", "temp"}};
    std::map<std::string, std::string> fds;
    std::vector<std::string> steps;
    std::istringstream lines(calls);
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(line.find_first_not_of("0123456789 "));
        std::string result = line.substr(line.rfind("= ") + 2);
        if (line.rfind("openat(", 0) == 0) {
            for (const auto& [path, name] : opened)
                if (line.find(", " + path + ",") != std::string::npos) fds[result] = name;
        } else if (line.rfind("fsync(", 0) == 0 && result == "0") {
            auto it = fds.find(line.substr(6, line.find(')') - 6));
            if (it != fds.end()) steps.push_back("sync " + it->second);
        } else if (line.rfind("rename(\"" + dir + "/prefs.json.tmp\", \"" + dir + "/prefs.json\")", 0) == 0 &&
                   result == "0") {
            steps.push_back("rename");
        }
    }
    return steps;
}

}  // namespace

// What makes a save survive a power cut, seen in the real game's system calls as it saves its first
// record into a folder it has just made.
TEST(Durability, TheGamesSaveIsSyncedAroundItsRename) {
    const char* strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "strace is not installed here";
    mj::testing::TempAssets temp;
    const std::string dir = temp.PathOf("data");
    temp.Write("script.txt", mj::testing::ROCKET_CHOICE_SCRIPT);
    mj::testing::ChildProcess game([&] {
        // A sanitized game's leak check can not run under a tracer; other runs look for leaks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
        mj::testing::Exec({strace, "-f", "-qq", "-o", temp.PathOf("calls.txt"), "-e",
                           "trace=openat,fsync,rename", MJ_EXECUTABLE, "--headless", "--script",
                           temp.PathOf("script.txt"), "--data-dir", dir});
    });
    int code = game.Wait();
    if (code != 0 && game.Said().find("strace: ") != std::string::npos)
        GTEST_SKIP() << "strace can not trace here: " << game.Said();
    ASSERT_EQ(code, 0) << game.Said();
    std::ifstream in(temp.PathOf("calls.txt"));
    std::stringstream calls;
    calls << in.rdbuf();
    EXPECT_EQ(DurableSteps(calls.str(), dir),
              (std::vector<std::string>{"sync parent", "sync temp", "rename", "sync folder"}));
}
