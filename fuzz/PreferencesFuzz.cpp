// The preferences file as found on disk: whatever it holds, the store opens, a save works, and the
// saved file opens again with the same values.
#include <filesystem>

#include "FuzzCheck.h"
#include "content_temp_assets.h"
#include "store/PreferencesStore.h"

namespace {

const char* const KEYS[] = {"PlayerData", "a", "", "Volume"};

// Emptied before every input: a file moved aside by one input must not be there for the next.
const mj::testing::TempAssets& Folder() {
    static const mj::testing::TempAssets folder;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Dir(), error))
        std::filesystem::remove_all(entry.path(), error);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const mj::testing::TempAssets& folder = Folder();
    folder.Write("prefs.json", mj::fuzz::TextOf(data, size));
    mj::PreferencesStore store(folder.Dir());
    mj::fuzz::Require(store.SetString("PlayerData", "{\"moonColor\":2}"), "a save to a usable folder works");
    mj::PreferencesStore reopened(folder.Dir());
    for (const char* key : KEYS) {
        mj::fuzz::Require(store.HasKey(key) == reopened.HasKey(key), "a saved key is there when reopened");
        mj::fuzz::Require(store.GetString(key) == reopened.GetString(key),
                          "a saved value reads back the same");
    }
    mj::fuzz::Require(reopened.DeleteKey("a") && !reopened.HasKey("a"), "a key can be deleted");
    return 0;
}
