#pragma once

#include <vector>

namespace mj::sfx {

// No clip goes over this true peak: converters and lossy encoders overshoot above it.
constexpr double TRUE_PEAK_CEILING_DB = -1;

// The largest absolute value of the signal between its samples too, found by 4x oversampling
// (a windowed-sinc interpolator); what a converter would really put out. Interleaved samples.
double TruePeak(const std::vector<float>& samples, int channels);

}  // namespace mj::sfx
