/*
 * Finds the highest level a signal reaches at its samples and at three points between neighbouring
 * ones. PhaseTaps makes the 32 weights for one in-between point. TruePeak builds the three sets on
 * its first call, keeps them for later ones, and runs them over each channel in turn.
 */
#include "TruePeak.h"

#include <array>
#include <cmath>
#include <numbers>

namespace mj::sfx {

namespace {

constexpr int FACTOR = 4;
constexpr int HALF_TAPS = 16;  // per side, per phase

using Phase = std::array<double, 2 * HALF_TAPS>;

// Taps for the point a fraction of the way from one sample to the next, Hann-windowed.
Phase PhaseTaps(double fraction) {
    Phase taps{};
    for (int k = 0; k < 2 * HALF_TAPS; ++k) {
        // For a fraction of 0.25, k = 15 gives -0.25, the sample just before the point, and k = 16
        // gives 0.75, the one just after.
        double t = double(k - HALF_TAPS + 1) - fraction;  // distance from the point to sample n+k-H+1
        double sinc = t == 0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / HALF_TAPS);
        taps[size_t(k)] = sinc * window;
    }
    return taps;
}

}  // namespace

double TruePeak(const std::vector<float>& samples, int channels) {
    if (channels <= 0) return 0;
    static const std::array<Phase, FACTOR - 1> PHASES = [] {
        std::array<Phase, FACTOR - 1> phases{};
        for (int p = 1; p < FACTOR; ++p) phases[size_t(p - 1)] = PhaseTaps(double(p) / FACTOR);
        return phases;
    }();
    long frames = long(samples.size()) / channels;
    auto at = [&](long frame, int c) {
        // Frames past either end read as silence, so the 32 taps need no special case near the
        // edges.
        return frame < 0 || frame >= frames ? 0.0 : double(samples[size_t(frame * channels + c)]);
    };
    double peak = 0;
    for (int c = 0; c < channels; ++c) {
        for (long n = 0; n < frames; ++n) {
            peak = std::max(peak, std::fabs(at(n, c)));
            for (const Phase& taps : PHASES) {
                double y = 0;
                for (int k = 0; k < 2 * HALF_TAPS; ++k) y += taps[size_t(k)] * at(n + k - HALF_TAPS + 1, c);
                peak = std::max(peak, std::fabs(y));
            }
        }
    }
    return peak;
}

}  // namespace mj::sfx
