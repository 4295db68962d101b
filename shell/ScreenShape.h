#pragma once

namespace mj {

// Screens whose height over width is below this (phones, 16:9 and wider) get the wider camera
// and the larger backgrounds.
constexpr float NARROW_RATIO = 0.7f;

inline bool IsNarrowScreen(float width, float height) {
    return height / width < NARROW_RATIO;
}

}  // namespace mj
