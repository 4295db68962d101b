/*
 * Checks how the window's size is read from a saved text and kept from one run to the next through
 * a PreferencesStore. A table feeds texts straight to WindowSizeMemory::Parse. The other tests
 * work on a temporary folder and open a second store on it to stand for the next run, or use a
 * store that cannot save to see when a write is tried.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WindowSizeMemory.h"
#include "content_temp_assets.h"
#include "param_name.h"
#include "shell/PlayerController.h"
#include "store/PreferencesStore.h"

using namespace mj;

namespace {

struct SizeRecordCase {
    const char* name;
    const char* text;
    // Empty where the text must be refused as a whole, with no side taken from it.
    std::optional<WindowSize> reads;
};

void PrintTo(const SizeRecordCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowSizeRecord : public ::testing::TestWithParam<SizeRecordCase> {};

// A store whose every save stops before it lands, as a full disk would.
class UnwritableStore : public PreferencesStore {
  public:
    using PreferencesStore::PreferencesStore;

  protected:
    bool BeforeReplace() override { return false; }
};

}  // namespace

// Parse is called without a store, so a row depends on its text alone.
TEST_P(WindowSizeRecord, ReadsOnlyASizeTheWindowCanHave) {
    EXPECT_EQ(WindowSizeMemory::Parse(GetParam().text), GetParam().reads);
}

// A row that is refused breaks one thing at a time. 4000 by 100 is refused although 4000 is far
// below the 99999 of the other row, and an unknown member such as x does no harm.
INSTANTIATE_TEST_SUITE_P(
    SavedTexts, WindowSizeRecord,
    ::testing::Values(SizeRecordCase{"AsSaved", R"({"width":1440,"height":900})", WindowSize{1440, 900}},
                      SizeRecordCase{"WithMembersOfALaterGame", R"({"width":800,"height":600,"x":3})",
                                     WindowSize{800, 600}},
                      SizeRecordCase{"WithoutAHeight", R"({"width":800})", std::nullopt},
                      SizeRecordCase{"WithTextForANumber", R"({"width":"800","height":600})", std::nullopt},
                      SizeRecordCase{"WithAFraction", R"({"width":800.5,"height":600})", std::nullopt},
                      SizeRecordCase{"TooSmall", R"({"width":10,"height":600})", std::nullopt},
                      SizeRecordCase{"LargerThanAnyScreen", R"({"width":99999,"height":600})", std::nullopt},
                      SizeRecordCase{"ANegativeSide", R"({"width":-800,"height":600})", std::nullopt},
                      SizeRecordCase{"FarTooWide", R"({"width":4000,"height":100})", std::nullopt},
                      SizeRecordCase{"NotAnObject", R"([800,600])", std::nullopt},
                      SizeRecordCase{"CutOff", R"({"width":800,"hei)", std::nullopt},
                      SizeRecordCase{"Empty", "", std::nullopt}),
    mj::testing::PrintedName());

TEST(WindowSizeMemory, AProfileSavedBeforeTheWindowKeptItsSizeOpensAtTheUsualSize) {
    mj::testing::TempAssets data;
    PlayerController player;
    // The temporary store is gone at the end of this statement, so the one opened next has to find
    // the record in the folder.
    PreferencesStore(data.Dir()).SetString(PlayerController::SAVE_KEY, player.Serialize());
    PreferencesStore prefs(data.Dir());
    // Other records being there must not count as a remembered size.
    EXPECT_FALSE(WindowSizeMemory(prefs).Remembered());
}

TEST(WindowSizeMemory, TheSizeComesBackInTheNextRunBesideAnUnchangedProfile) {
    mj::testing::TempAssets data;
    PlayerController player;
    player.moonColor = 3;
    const std::string profile = player.Serialize();
    {
        // The inner block ends this store before the next one opens on the same folder, as the end
        // of a run would.
        PreferencesStore prefs(data.Dir());
        prefs.SetString(PlayerController::SAVE_KEY, profile);
        EXPECT_TRUE(WindowSizeMemory(prefs).Remember({1000, 640}));
    }
    PreferencesStore next(data.Dir());
    EXPECT_EQ(WindowSizeMemory(next).Remembered(), (WindowSize{1000, 640}));
    // Compared as whole text, so a size written into the profile's record, or a profile written
    // anew, would show here.
    EXPECT_EQ(next.GetString(PlayerController::SAVE_KEY), profile)
        << "the profile's record keeps its members";
}

TEST(WindowSizeMemory, WritesOnlyWhenTheSizeChanges) {
    mj::testing::TempAssets data;
    // Seeded through an ordinary store, since the one under test cannot save anything.
    PreferencesStore(data.Dir()).SetString(WindowSizeMemory::SAVE_KEY, R"({"width":900,"height":700})");
    UnwritableStore prefs(data.Dir());
    WindowSizeMemory memory(prefs);
    // With a store whose saves fail, true can only come back if no save was tried.
    EXPECT_TRUE(memory.Remember({900, 700})) << "the size it holds is not written again";
    // One pixel more in width is enough to count as a change.
    EXPECT_FALSE(memory.Remember({901, 700})) << "a new size is written, and here that fails";
    // Asked of the same object after the failed save: it must still give 900 by 700, not the 901
    // it was just handed.
    EXPECT_EQ(memory.Remembered(), (WindowSize{900, 700})) << "what failed to save is not taken as kept";
}

TEST(WindowSizeMemory, ASizeNoWindowCanHaveIsNotKept) {
    mj::testing::TempAssets data;
    {
        PreferencesStore prefs(data.Dir());
        // True here does not mean the size was kept: a size that is ignored is no failure. The
        // missing key below is what shows that nothing was written.
        EXPECT_TRUE(WindowSizeMemory(prefs).Remember({0, 0}));
    }
    PreferencesStore next(data.Dir());
    EXPECT_FALSE(next.HasKey(WindowSizeMemory::SAVE_KEY));
}
