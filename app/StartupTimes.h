#pragma once

#include <cstdint>
#include <optional>

namespace mj {

// For measuring the start-up from outside: with MJ_STARTUP_TIMES set to the launch time in
// nanoseconds since the epoch (`MJ_STARTUP_TIMES=$(date +%s%N) moonjourney`), prints to stderr
// how long after it the window presented its first frame, the title, the menu's first pixel and
// the clear menu, each once. Without the variable it does nothing.
class StartupTimes {
  public:
    // Reads the launch time from the environment.
    StartupTimes();
    // Call right after a frame is presented: the opacity of the fade's cover over the game in it,
    // and whether it showed the title.
    void Presented(float coverAlpha, bool title);

  private:
    void Print(const char* moment) const;

    std::optional<int64_t> _launchNs;
    bool _frame = false, _title = false, _menu = false, _clear = false;
};

}  // namespace mj
