#pragma once

#include <optional>

#include "backend/sdl/WindowInput.h"

namespace mj {

struct WindowAction {
    std::optional<bool> fullscreen;  // the mode to switch to, if any
    bool quit = false;
};

// A child's stray keys never leave the game: no key quits, Escape only leaves full screen, and a
// close request while the game covers the screen (Alt+F4 is the only one a full screen shows) is
// ignored; the window's close button quits. The system's own end request always quits.
WindowAction DecideWindowAction(WindowInput input, bool fullscreen);

}  // namespace mj
