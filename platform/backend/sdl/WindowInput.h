#pragma once

namespace mj {

// What reaches the desktop window besides touches: the full-screen keys (F11, Escape), the window
// manager's close request (its close button, or Alt+F4) and a request to end the program (a
// signal, logging out).
enum class WindowInput { FullscreenKey, EscapeKey, CloseRequest, EndRequest };

}  // namespace mj
