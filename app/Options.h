#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Math.h"

namespace mj {

// Command-line flags for tests and tools; a player needs none.
struct Options {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    int width = 1280, height = 720;
    bool sizeGiven = false;
    std::optional<Rect> safeArea;  // pixels, origin bottom-left
    unsigned seed = 1;
    std::string dataDir;  // empty: the per-user preferences folder
    std::string script;
    std::string trace;
    std::string screenshotDir;
    std::string audioOut;
    std::string assetsDir;
    float maxSeconds = 0;  // game seconds; 0 = no limit
    std::string start;     // a state's name; empty: the main menu
    bool checkContent = false;
    std::string frameStats;  // JSON lines of frame times per scene visit
    bool renderEveryFrame = false;
    // Advertising through the local provider; --no-ads, or a build made with MJ_ADS=OFF, has none.
    bool ads = true;
    // The window covers the display it opens on (the desktop entry asks for it); F11 toggles.
    bool fullscreen = false;
    bool toddler = false;      // headless: a random toddler disturbs the game (and the bot)
    bool traceCounts = false;  // headless: a "counts" line in the trace now and then
};

class OptionsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& args);
std::string OptionsHelp();

}  // namespace mj
