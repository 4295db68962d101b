#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace mj::soundtest {

// How far a loop jumps from its last frame back to its first, over how far neighbouring frames move
// near the seam (both sides, wrapping). Near 1 or below joins smoothly; a click gives a large ratio.
inline double SeamJumpRatio(const std::vector<float>& samples, size_t channels, size_t channel) {
    constexpr size_t NEAR = 64;
    size_t frames = samples.size() / channels;
    auto at = [&](size_t frame) { return samples[(frame % frames) * channels + channel]; };
    double sum = 0;
    size_t count = 0;
    for (size_t i = frames - NEAR; i < frames + NEAR; ++i) {
        if (i == frames - 1) continue;
        sum += std::fabs(at(i + 1) - at(i));
        ++count;
    }
    double typical = sum / double(count) + 1e-3;  // quiet seams are fine down to a few steps of 16 bits
    return std::fabs(at(frames - 1) - at(0)) / typical;
}

}  // namespace mj::soundtest
