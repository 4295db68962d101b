#pragma once

#include <vector>

namespace mj::sfx {

// The largest absolute value of the signal between its samples too, found by 4x oversampling
// (a windowed-sinc interpolator); what a converter would really put out. Interleaved samples.
double TruePeak(const std::vector<float>& samples, int channels);

}  // namespace mj::sfx
