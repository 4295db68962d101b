/*
 * Reads the stored size once at construction and keeps a copy, against which later sizes are
 * compared before they are written.
 */
#include "WindowSizeMemory.h"

#include "runtime/Script.h"
#include "store/JsonRecord.h"
#include "store/PreferencesStore.h"

namespace mj {

namespace {

// Takes long long so that a huge stored number is refused before it is narrowed to int.
bool Usable(long long side) {
    return side >= MIN_SCREEN_PIXELS && side <= MAX_SCREEN_PIXELS;
}

}  // namespace

WindowSizeMemory::WindowSizeMemory(PreferencesStore& prefs) : _prefs(prefs) {
    if (prefs.HasKey(SAVE_KEY)) _saved = Parse(prefs.GetString(SAVE_KEY));
}

std::optional<WindowSize> WindowSizeMemory::Parse(const std::string& text) {
    auto record = JsonRecord::Parse(text);
    if (!record) return std::nullopt;
    auto width = record->GetInt("width"), height = record->GetInt("height");
    if (!width || !height || !Usable(*width) || !Usable(*height)) return std::nullopt;
    WindowSize size{int(*width), int(*height)};
    if (!ScreenSizeProblem(size.width, size.height).empty()) return std::nullopt;
    return size;
}

std::string WindowSizeMemory::Serialize(WindowSize size) {
    JsonRecord record;
    record.SetInt("width", size.width);
    record.SetInt("height", size.height);
    return record.Dump();
}

bool WindowSizeMemory::Remember(WindowSize size) {
    // A size that Parse would refuse on the next run is not written, and that is not reported as a
    // failure.
    if (_saved == size || !Parse(Serialize(size))) return true;
    if (!_prefs.SetString(SAVE_KEY, Serialize(size))) return false;
    // Set only after the write succeeds, so a failed size is tried again.
    _saved = size;
    return true;
}

}  // namespace mj
