/*
 * Turns an input and the current mode into a mode change, a quit or neither.
 */
#include "WindowControls.h"

namespace mj {

WindowAction DecideWindowAction(WindowInput input, bool fullscreen) {
    switch (input) {
        case WindowInput::FullscreenKey:
            return {!fullscreen, false};
        case WindowInput::EscapeKey:
            // In a window Escape gives the empty action, which changes nothing.
            return fullscreen ? WindowAction{false, false} : WindowAction{};
        case WindowInput::CloseRequest:
            return {std::nullopt, !fullscreen};
        case WindowInput::EndRequest:
            return {std::nullopt, true};
    }
    return {};
}

}  // namespace mj
