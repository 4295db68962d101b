#pragma once

#include <algorithm>
#include <cmath>

namespace mj {

// The share of a progress bar to fill: value over max, kept within 0..1. A zero or broken maximum
// gives an empty bar instead of a NaN or infinite fill.
inline float FillFraction(float value, float max) {
    float fraction = value / max;
    if (!std::isfinite(fraction)) return 0;
    return std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace mj
