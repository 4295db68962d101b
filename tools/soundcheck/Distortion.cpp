/*
 * Compares an output with a clean reference in blocks of 256 frames. FitBlock finds the straight
 * gain ramp that best turns the reference into the output and adds what is left over to the
 * residual. DistortionBelowSignal gives the ratio of the two summed energies in decibels. There
 * must be at least one channel, or the block length is 0 and the loop does not advance.
 */
#include "Distortion.h"

#include <algorithm>
#include <cmath>

namespace mj::soundcheck {

namespace {

constexpr size_t BLOCK_FRAMES = 256;

struct Sums {
    double signal = 0;
    double residual = 0;
};

// Least squares fit of out ≈ (a + b t) ref over one block; adds the block's energies to sums.
void FitBlock(const float* out, const float* ref, size_t count, int channels, Sums& sums) {
    double rr = 0, rrt = 0, rrtt = 0, or_ = 0, ort = 0;
    for (size_t i = 0; i < count; ++i) {
        // Channels of one frame share the same t, which runs from 0 to just under 1 within a
        // block.
        double t = double(i / size_t(channels)) / BLOCK_FRAMES, r = ref[i], o = out[i];
        rr += r * r, rrt += r * r * t, rrtt += r * r * t * t;
        or_ += o * r, ort += o * r * t;
    }
    double det = rr * rrtt - rrt * rrt;
    double a = 0, b = 0;
    // When the reference sounds at a single moment of the block, no slope can be told and a
    // constant gain is fitted. When it is silent, the gain stays 0 and the whole output counts as
    // residual.
    if (det > 1e-12 * rr * rr && rr > 0) {
        a = (or_ * rrtt - ort * rrt) / det, b = (ort * rr - or_ * rrt) / det;
    } else if (rr > 0) {
        a = or_ / rr;
    }
    for (size_t i = 0; i < count; ++i) {
        double t = double(i / size_t(channels)) / BLOCK_FRAMES;
        double e = out[i] - (a + b * t) * ref[i];
        sums.signal += double(out[i]) * out[i];
        sums.residual += e * e;
    }
}

}  // namespace

double DistortionBelowSignal(const std::vector<float>& output, const std::vector<float>& reference,
                             int channels) {
    size_t n = std::min(output.size(), reference.size());
    size_t block = BLOCK_FRAMES * size_t(channels);
    Sums sums;
    for (size_t at = 0; at < n; at += block) {
        FitBlock(output.data() + at, reference.data() + at, std::min(block, n - at), channels, sums);
    }
    // Nothing left over, or nothing to compare, gives 200 and avoids a division by zero. Otherwise
    // a residual of a thousandth of the signal's energy gives 30.
    if (sums.residual <= 0) return 200;
    return 10.0 * std::log10(sums.signal / sums.residual);
}

}  // namespace mj::soundcheck
