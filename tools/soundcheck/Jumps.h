#pragma once

#include <cstddef>
#include <vector>

namespace mj::soundcheck {

// How far a loop jumps from its last frame back to its first, over how far neighbouring frames move
// near the seam (both sides, wrapping). Near 1 or below joins smoothly; a click gives a large ratio.
double SeamJumpRatio(const std::vector<float>& samples, size_t channels, size_t channel);

struct Jump {
    double ratio = 0;  // the step over the mean step around it
    size_t frame = 0;  // the frame the step lands on
};

// The largest step between two frames anywhere in one channel, against the steps around it.
Jump WorstJump(const std::vector<float>& samples, size_t channels, size_t channel);

}  // namespace mj::soundcheck
