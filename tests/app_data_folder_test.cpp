#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "child_process.h"
#include "content_temp_assets.h"
#include "param_name.h"
#include "rocket_choice_script.h"
#include "store/PreferencesStore.h"

using namespace mj;
namespace fs = std::filesystem;

namespace {

enum class Trouble {
    ReadOnlyFolder,
    MissingUnderReadOnlyParent,
    PlainFileInItsPlace,
    FullDisk,
    FileSizeLimit
};

struct FolderCase {
    const char* name;
    Trouble trouble;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

const FolderCase FOLDER_CASES[] = {
    {"ReadOnlyFolder", Trouble::ReadOnlyFolder},
    {"MissingUnderReadOnlyParent", Trouble::MissingUnderReadOnlyParent},
    {"PlainFileInItsPlace", Trouble::PlainFileInItsPlace},
    {"FullDisk", Trouble::FullDisk},
    {"FileSizeLimit", Trouble::FileSizeLimit},
};

constexpr const char* OLD_RECORD =
    R"({"PlayerData":"{\"isSFXEnabled\":false,\"isMusicEnabled\":true,\"astronautType\":2,\"shipType\":3,\"moonColor\":4,\"playerColor\":0}"})";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What is at path: its bytes, or a folder's names and the start of each file; "missing" when
// nothing is there.
std::string Snapshot(const std::string& path) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) return "file: " + ReadFile(path);
    if (!fs::is_directory(path, error)) return "missing";
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path, error))
        names.insert(entry.path().filename().string());
    std::string listing = "folder:";
    for (const std::string& name : names)
        listing += " " + name + "=" + ReadFile(path + "/" + name).substr(0, 200);
    return listing;
}

// Root writes through permission bits, so as root a folder is made read-only by a read-only bind
// mount instead, in a mount namespace of this test process's own that nothing else sees.
bool OwnMounts() {
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

// A data folder the game can not write, made in a scratch folder and put right again afterwards.
class TroubledFolder {
  public:
    TroubledFolder(Trouble trouble, const mj::testing::TempAssets& temp) : _dir(temp.PathOf("data")) {
        switch (trouble) {
            case Trouble::ReadOnlyFolder:
                temp.Write("data/prefs.json", OLD_RECORD);
                Lock(_dir);
                break;
            case Trouble::MissingUnderReadOnlyParent:
                fs::create_directories(temp.PathOf("locked"));
                _dir = temp.PathOf("locked/data");
                Lock(temp.PathOf("locked"));
                _reason = "the folder can not be made: " + _reason;
                break;
            case Trouble::PlainFileInItsPlace:
                temp.Write("data", "not a folder");
                _reason = "the folder can not be made: Not a directory";
                break;
            case Trouble::FullDisk:
                FillSmallDisk();
                break;
            case Trouble::FileSizeLimit:
                temp.Write("data/prefs.json", OLD_RECORD);
                _fileSizeLimit = 1;  // even "{}" does not fit
                _reason = std::strerror(EFBIG);
                break;
        }
    }
    ~TroubledFolder() {
        if (!_mounted.empty()) ::umount2(_mounted.c_str(), MNT_DETACH);
        if (!_chmodded.empty()) ::chmod(_chmodded.c_str(), 0755);
    }
    TroubledFolder(const TroubledFolder&) = delete;
    TroubledFolder& operator=(const TroubledFolder&) = delete;

    const std::string& Dir() const { return _dir; }
    // Why the folder can not be made so here; empty when it is.
    const std::string& Skip() const { return _skip; }
    // What the warning must give as the reason.
    const std::string& Reason() const { return _reason; }

    // In the child, before the store or the game starts: a file size limit reads as a full disk
    // (writes fail with EFBIG), not as a signal that ends the program.
    void Limit() const {
        if (_fileSizeLimit < 0) return;
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{rlim_t(_fileSizeLimit), rlim_t(_fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

  private:
    void Lock(const std::string& path) {
        if (::geteuid() != 0) {
            ::chmod(path.c_str(), 0555);
            _chmodded = path;
            _reason = std::strerror(EACCES);
            return;
        }
        if (!OwnMounts() || ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            _skip = "running as root, and no read-only bind mount can be made here (no CAP_SYS_ADMIN)";
            return;
        }
        _mounted = path;
        if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            _skip = std::string("can not make the bind mount read-only: ") + std::strerror(errno);
        _reason = std::strerror(EROFS);
    }

    // A tiny tmpfs holding an old record and filled to the last byte.
    void FillSmallDisk() {
        fs::create_directories(_dir);
        if (::geteuid() != 0 || !OwnMounts() || ::mount("tmpfs", _dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
            _skip =
                "a full disk is a small tmpfs, which only root with CAP_SYS_ADMIN can mount; "
                "FileSizeLimit stands in for it";
            return;
        }
        _mounted = _dir;
        std::ofstream(_dir + "/prefs.json", std::ios::binary) << OLD_RECORD;
        std::ofstream filler(_dir + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())).flush()) {
        }
        _reason = std::strerror(ENOSPC);
    }

    std::string _dir;
    std::string _skip;
    std::string _reason;
    std::string _mounted;
    std::string _chmodded;
    long _fileSizeLimit = -1;
};

// The warning the store gives when saving stops working.
constexpr const char* WARNING = "moonjourney: cannot save ";

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {
  protected:
    // Checks that the warning came once, naming the folder and the reason, and that what was in the
    // folder's place is as it was.
    void ExpectOneWarningAndNothingChanged(const std::string& said, const std::string& before) {
        EXPECT_EQ(mj::testing::LinesWith(said, WARNING), 1) << said;
        EXPECT_EQ(
            mj::testing::LinesWith(said, WARNING + folder.Dir() + "/prefs.json (" + folder.Reason() + ")"), 1)
            << "wanted the reason \"" << folder.Reason() << "\" in:\n"
            << said;
        EXPECT_EQ(Snapshot(folder.Dir()), before) << "the old record is kept as it was";
    }

    mj::testing::TempAssets temp;
    TroubledFolder folder{GetParam().trouble, temp};
};

}  // namespace

// The store on a folder it can not write: it reads what is there, keeps every change in memory,
// and says so once.
TEST_P(DataFolderTest, TheStoreKeepsChangesInMemoryAndWarnsOnce) {
    if (!folder.Skip().empty()) GTEST_SKIP() << folder.Skip();
    const std::string before = Snapshot(folder.Dir());
    const bool hasOld = before.find("prefs.json=") != std::string::npos;
    mj::testing::ChildProcess child([&] {
        folder.Limit();
        PreferencesStore store(folder.Dir());
        if (hasOld && store.GetString("PlayerData").find("\"shipType\":3") == std::string::npos)
            std::fprintf(stderr, "FAULT: the old record does not read\n");
        for (int save = 0; save < 4; ++save) {
            std::string value = "value " + std::to_string(save);
            if (store.SetString("PlayerData", value))
                std::fprintf(stderr, "FAULT: save %d says it worked\n", save);
            if (store.GetString("PlayerData") != value)
                std::fprintf(stderr, "FAULT: save %d is lost\n", save);
        }
        if (store.DeleteKey("PlayerData") || store.HasKey("PlayerData"))
            std::fprintf(stderr, "FAULT: the delete is not kept in memory\n");
    });
    ASSERT_EQ(child.Wait(), 0) << child.Said();
    EXPECT_EQ(mj::testing::LinesWith(child.Said(), "FAULT"), 0) << child.Said();
    ExpectOneWarningAndNothingChanged(child.Said(), before);
}

// A whole headless journey on a folder it can not write: the game plays on with the old record,
// every save is tried, and one warning is given.
TEST_P(DataFolderTest, TheGamePlaysAWholeJourneyAndWarnsOnce) {
    if (!folder.Skip().empty()) GTEST_SKIP() << folder.Skip();
    const std::string before = Snapshot(folder.Dir());
    // The trace goes down the same pipe as the warnings: no file, which a size limit would cut.
    mj::testing::ChildProcess game([&] {
        folder.Limit();
        mj::testing::Exec({MJ_EXECUTABLE, "--headless", "--autoplay", "--max-seconds", "235", "--seed", "3",
                           "--data-dir", folder.Dir(), "--trace", "/dev/stderr"});
    });
    ASSERT_EQ(game.Wait(), 0) << game.Said();
    const std::string& said = game.Said();
    EXPECT_EQ(mj::testing::LinesWith(said, R"("name":"PlanetState")"), 1) << "the journey reached the Moon";
    const int saves = mj::testing::LinesWith(said, R"("ev":"save")");
    EXPECT_GE(saves, 3) << "rocket, astronaut and the next Moon";
    EXPECT_EQ(mj::testing::LinesWith(said, R"("ok":false)"), saves) << "no save can have worked";
    ExpectOneWarningAndNothingChanged(said, before);
    if (before.find("prefs.json=") != std::string::npos) {
        EXPECT_EQ(mj::testing::LinesWith(said, R"(isSFXEnabled\":false)"), saves)
            << "the game plays on with the old record's choices";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, DataFolderTest, ::testing::ValuesIn(FOLDER_CASES),
                         mj::testing::PrintedName());

// With no per-user folder to be had (its parent is a plain file), a window run plays on, says so
// once naming the folder and the reason, and saves nothing in the folder it was started from.
TEST(DataFolder, WithoutAPerUserFolderNothingIsSavedWhereTheGameStarted) {
    mj::testing::TempAssets temp;
    temp.Write("file", "x");
    fs::create_directories(temp.PathOf("started-here"));
    temp.Write("script.txt", mj::testing::ROCKET_CHOICE_SCRIPT);
    mj::testing::ChildProcess game([&] {
        if (::chdir(temp.PathOf("started-here").c_str()) != 0) ::_exit(126);
        ::setenv("XDG_DATA_HOME", temp.PathOf("file/share").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        mj::testing::Exec({MJ_EXECUTABLE, "--script", temp.PathOf("script.txt"), "--trace", "/dev/stderr"});
    });
    ASSERT_EQ(game.Wait(), 0) << game.Said();
    const std::string& said = game.Said();
    EXPECT_EQ(mj::testing::LinesWith(said, "moonjourney: no per-user folder for the saved profile"), 1)
        << said;
    EXPECT_EQ(mj::testing::LinesWith(said, temp.PathOf("file/share")), 1) << said;
    EXPECT_EQ(mj::testing::LinesWith(said, std::strerror(ENOTDIR)), 1) << said;
    EXPECT_EQ(mj::testing::LinesWith(said, R"("ev":"save")"), 1) << "the rocket was chosen:\n" << said;
    EXPECT_EQ(mj::testing::LinesWith(said, WARNING), 0) << "the run's own profile takes the save";
    EXPECT_EQ(Snapshot(temp.PathOf("started-here")), "folder:");
    EXPECT_EQ(ReadFile(temp.PathOf("file")), "x");
}
