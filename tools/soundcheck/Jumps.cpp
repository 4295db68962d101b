/*
 * Finds clicks by setting a step between two frames against the mean step around it, up to 64 on
 * either side. SeamJumpRatio tests the one step from a loop's end to its start, WorstJump each
 * step inside a clip.
 */
#include "Jumps.h"

#include <algorithm>
#include <cmath>

namespace mj::soundcheck {

namespace {

constexpr size_t NEAR = 64;
// Quiet passages are fine down to a few steps of 16 bits.
constexpr double QUIET_STEP = 1e-3;

}  // namespace

double SeamJumpRatio(const std::vector<float>& samples, size_t channels, size_t channel) {
    size_t frames = samples.size() / channels;
    if (frames < 2) return 0;
    auto at = [&](size_t frame) { return samples[(frame % frames) * channels + channel]; };
    double sum = 0;
    size_t count = 0;
    size_t seam = frames * (NEAR + 1);  // a whole number of loops, so the indices never go negative
    for (size_t i = seam - NEAR; i < seam + NEAR; ++i) {
        // This is the step over the seam itself; counted in the mean, a click would partly hide
        // itself.
        if (i == seam - 1) continue;
        sum += std::fabs(at(i + 1) - at(i));
        ++count;
    }
    return std::fabs(at(frames - 1) - at(0)) / (sum / double(count) + QUIET_STEP);
}

Jump WorstJump(const std::vector<float>& samples, size_t channels, size_t channel) {
    size_t frames = samples.size() / channels;
    if (frames < 2) return {};
    std::vector<double> steps(frames - 1), sums(frames, 0.0);
    for (size_t i = 0; i + 1 < frames; ++i) {
        steps[i] = std::fabs(samples[(i + 1) * channels + channel] - samples[i * channels + channel]);
        // sums[i] is the total of the steps before i, so two reads give the sum of a window
        // however wide it is.
        sums[i + 1] = sums[i] + steps[i];
    }
    Jump worst;
    for (size_t i = 0; i < steps.size(); ++i) {
        // For i = 100 the window is steps 36 to 164, 129 in all; the mean below leaves out step
        // 100 and divides by 128.
        size_t from = i > NEAR ? i - NEAR : 0, to = std::min(steps.size(), i + NEAR + 1);
        // A clip of two frames has a single step and nothing to set it against.
        if (to - from < 2) continue;
        double local = (sums[to] - sums[from] - steps[i]) / double(to - from - 1);
        double ratio = steps[i] / (local + QUIET_STEP);
        if (ratio > worst.ratio) worst = {ratio, i + 1};
    }
    return worst;
}

}  // namespace mj::soundcheck
