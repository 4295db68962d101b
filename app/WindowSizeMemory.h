#pragma once

#include <optional>
#include <string>

namespace mj {

class PreferencesStore;

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The desktop window's size between runs, kept in the preferences store beside the profile as its
// own small record, so the profile's record keeps its members. A store without it, or with one that
// is damaged or out of range, gives nothing and the window opens at its usual size.
class WindowSizeMemory {
  public:
    static constexpr const char* SAVE_KEY = "WindowSize";

    explicit WindowSizeMemory(PreferencesStore& prefs);
    std::optional<WindowSize> Remembered() const { return _saved; }
    // Writes only a size that differs from the one kept; false when it could not be written.
    bool Remember(WindowSize size);

    static std::optional<WindowSize> Parse(const std::string& text);
    static std::string Serialize(WindowSize size);

  private:
    PreferencesStore& _prefs;
    std::optional<WindowSize> _saved;
};

}  // namespace mj
