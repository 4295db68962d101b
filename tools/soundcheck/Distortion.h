#pragma once

#include <vector>

namespace mj::soundcheck {

// How many decibels what the output adds to a clean reference of the same sound lies under the
// output itself. The reference may differ by a gain that moves smoothly (a limiter's): a gain ramp
// is fitted every few milliseconds, so only what no smooth gain explains counts as distortion.
// Both are interleaved with the same channels; the shorter length is compared.
double DistortionBelowSignal(const std::vector<float>& output, const std::vector<float>& reference,
                             int channels);

}  // namespace mj::soundcheck
