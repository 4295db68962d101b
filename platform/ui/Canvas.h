#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace mj {

class Screen;

// Root of a screen-space UI. Canvas units are screen pixels divided by the scale factor, so a
// layout made for the reference height keeps its proportions at any resolution.
class Canvas : public ComponentOf<Canvas> {
  public:
    static constexpr float DEFAULT_REFERENCE_HEIGHT = 1536;

    float referenceHeight = DEFAULT_REFERENCE_HEIGHT;

    // Screen pixels per canvas unit.
    float ScaleFactor(const Screen& screen) const;
    // The whole canvas in canvas units, lower-left corner at the origin.
    Rect CanvasRect(const Screen& screen) const;
};

}  // namespace mj
