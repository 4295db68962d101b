/*
 * Measures how loud a sound is, as the loudest single block and as a gated mean over blocks.
 * Samples are filtered channel by channel and their power summed up once, so the power of any
 * block is a difference of two sums. A variant first cuts the lows to imitate a small speaker.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace mj::sfx {

namespace {

constexpr double FLOOR = -200;
constexpr double ABSOLUTE_GATE = -70;
constexpr double RELATIVE_GATE = -10;
constexpr double SMALL_SPEAKER_HZ = 300;

// The two K-weighting stages, designed for any rate from their analogue prototypes.
Biquad HeadShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(std::numbers::pi * f0 / rate);
    double vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf;
    shelf.SetCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                          (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                          (1.0 - k / q + k * k) / a0);
    return shelf;
}

Biquad LowCut(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(std::numbers::pi * f0 / rate);
    double a0 = 1.0 + k / q + k * k;
    Biquad cut;
    cut.SetCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    return cut;
}

// Running sum of the K-weighted power of all channels, one entry per frame (plus a leading 0).
std::vector<double> WeightedPowerSums(const std::vector<float>& samples, int channels, int rate,
                                      bool smallSpeaker) {
    size_t frames = samples.size() / size_t(channels);
    std::vector<double> sums(frames + 1, 0.0);
    for (int c = 0; c < channels; ++c) {
        // Filters carry history, so each channel starts with new ones.
        Biquad shelf = HeadShelf(rate), cut = LowCut(rate), speaker;
        speaker.Set(FilterType::HighPass, SMALL_SPEAKER_HZ, 0.7071, rate);
        double running = 0;
        for (size_t i = 0; i < frames; ++i) {
            float x = samples[i * size_t(channels) + size_t(c)];
            if (smallSpeaker) x = speaker.Process(x);
            double y = cut.Process(shelf.Process(x));
            running += y * y;
            // Adds this channel's running sum to those before it, so the entry ends up holding the
            // total of all channels.
            sums[i + 1] += running;
        }
    }
    return sums;
}

double LufsOf(double power) {
    // A power of 1 reads -0.691. Zero has no logarithm, so silence gets the floor.
    return power > 0 ? std::max(FLOOR, -0.691 + 10.0 * std::log10(power)) : FLOOR;
}

double GatedMean(const std::vector<double>& blocks, double gate) {
    double sum = 0;
    size_t count = 0;
    for (double p : blocks) {
        if (LufsOf(p) > gate) sum += p, ++count;
    }
    // With no block above the gate the mean is 0, which LufsOf turns into the floor.
    return count > 0 ? sum / double(count) : 0;
}

Loudness Measure(const std::vector<float>& samples, int channels, int rate, bool smallSpeaker) {
    Loudness result;
    if (channels <= 0 || samples.size() < size_t(channels)) return result;
    std::vector<double> sums = WeightedPowerSums(samples, channels, rate, smallSpeaker);
    size_t frames = sums.size() - 1;
    // At 48000 the hop is 4800 frames and the block 19200, so blocks of 0.4 seconds overlap by
    // three quarters.
    size_t hop = size_t(rate) / 10, block = 4 * hop;
    std::vector<double> whole;  // blocks that lie inside the sound
    for (size_t start = 0; start < frames; start += hop) {
        size_t end = std::min(frames, start + block);
        // Divides by the full block even when the sound ends early, as if silence followed: 0.1
        // seconds of steady sound reads about 6 dB lower than a full block.
        double power = (sums[end] - sums[start]) / double(block);
        result.momentaryMax = std::max(result.momentaryMax, LufsOf(power));
        // The first block counts even when cut short, so a sound under 0.4 seconds still gets an
        // integrated value.
        if (start + block <= frames || start == 0) whole.push_back(power);
        if (end == frames) break;
    }
    double ungated = GatedMean(whole, ABSOLUTE_GATE);
    // The second gate lies 10 below the first mean: -20 gives -30, while -65 would give -75 and is
    // held at -70.
    result.integrated = LufsOf(GatedMean(whole, std::max(ABSOLUTE_GATE, LufsOf(ungated) + RELATIVE_GATE)));
    return result;
}

}  // namespace

Loudness MeasureLoudness(const std::vector<float>& samples, int channels, int rate) {
    return Measure(samples, channels, rate, false);
}

Loudness MeasureSmallSpeakerLoudness(const std::vector<float>& samples, int channels, int rate) {
    return Measure(samples, channels, rate, true);
}

double Pick(const Loudness& loudness, LoudnessMeasure measure) {
    return measure == LoudnessMeasure::Integrated ? loudness.integrated : loudness.momentaryMax;
}

double DecibelsOf(double amplitude) {
    return amplitude > 0 ? std::max(FLOOR, 20.0 * std::log10(amplitude)) : FLOOR;
}

// Undoes DecibelsOf above the floor: -20 dB gives 0.1, and 0 dB gives 1.
double AmplitudeOf(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

}  // namespace mj::sfx
