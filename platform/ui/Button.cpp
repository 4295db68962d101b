/*
 * Fades a non-interactable button and darkens a pressed one, unless the component itself is
 * disabled.
 */
#include "Button.h"

namespace mj {

Color Button::Tint(Color color) const {
    if (!enabled) return color;
    if (!interactable) return color.WithAlpha(color.a * DISABLED_ALPHA);
    if (!_pressed) return color;
    return {color.r * PRESSED_SHADE, color.g * PRESSED_SHADE, color.b * PRESSED_SHADE, color.a};
}

}  // namespace mj
