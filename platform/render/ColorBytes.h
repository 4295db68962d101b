#pragma once

#include <cstdint>

#include "core/Math.h"

namespace mj {

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
    constexpr uint32_t Packed() const { return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a; }
};

// Same red, green and blue, whatever the alpha.
constexpr bool SameColour(Rgba8 a, Rgba8 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

constexpr uint8_t ToByte(float v) {
    // Never negative here, and std::lround is not constexpr.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

constexpr Rgba8 ToRgba8(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace mj
