#pragma once

#include <vector>

namespace mj::sfx {

// Loudness as BS.1770 measures it: K-weighted, in 400 ms blocks every 100 ms, in LUFS.
struct Loudness {
    double integrated = -200;    // gated at -70 LUFS and 10 LU under the mean of what passed that
    double momentaryMax = -200;  // the loudest block; a clip shorter than a block counts as padded
};

enum class LoudnessMeasure { Integrated, MomentaryMax };

// How loud a clip should be, and by which measure.
struct LoudnessTarget {
    LoudnessMeasure measure = LoudnessMeasure::MomentaryMax;
    double lufs = -16;
};

// samples are interleaved; every channel weighs the same (mono and stereo only).
Loudness MeasureLoudness(const std::vector<float>& samples, int channels, int rate);

// The same after a 300 Hz high-pass: about what a tablet's or phone's small speaker lets through.
Loudness MeasureSmallSpeakerLoudness(const std::vector<float>& samples, int channels, int rate);

double Pick(const Loudness& loudness, LoudnessMeasure measure);

double DecibelsOf(double amplitude);
double AmplitudeOf(double decibels);

}  // namespace mj::sfx
