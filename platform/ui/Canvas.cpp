/*
 * Derives the canvas scale from height alone: a 3072-pixel-high screen at the default reference of
 * 1536 gives 2, and the width follows the screen's shape.
 */
#include "Canvas.h"

#include "core/Screen.h"

namespace mj {

float Canvas::ScaleFactor(const Screen& screen) const {
    if (referenceHeight <= 0 || screen.Height() <= 0) return 1;
    return float(screen.Height()) / referenceHeight;
}

Rect Canvas::CanvasRect(const Screen& screen) const {
    float scale = ScaleFactor(screen);
    return {0, 0, float(screen.Width()) / scale, float(screen.Height()) / scale};
}

}  // namespace mj
