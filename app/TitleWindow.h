#pragma once

#include <memory>
#include <string>

#include "Options.h"
#include "StartupTimes.h"
#include "TitleScreen.h"
#include "backend/sdl/SdlWindow.h"

namespace mj {

// The game's window, opened with the title already presented in it: what the player sees while
// the content is read. The window runner takes it over and fades the menu in from the title.
struct TitleWindow {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<TitleScreen> title;
    StartupTimes startup;
};

// Opens the window at the options' size and presents the title from assetsDir; reads nothing else.
TitleWindow OpenTitleWindow(const Options& options, const std::string& assetsDir);

}  // namespace mj
