#pragma once

#include <cstdint>
#include <vector>

#include "Adsr.h"
#include "Biquad.h"
#include "Loudness.h"
#include "Oscillator.h"
#include "PitchCurve.h"

namespace mj::sfx {

// Plain descriptions read from the recipes; the renderer turns them into samples.

struct FilterDesc {
    FilterType type = FilterType::LowPass;
    double freq = 1000;
    double to = 0;  // when set, the cutoff glides to it over the note
    double q = 0.707;
};

struct EchoDesc {
    double delay = 0.2;
    double feedback = 0.3;
    double mix = 0.3;
};

// An extra oscillator on top of the voice's own, at a multiple of its frequency.
struct PartialDesc {
    double ratio = 1;
    double gain = 1;
    double decay = 0;  // seconds for an e-fold fade; 0 keeps it for the whole note
};

struct VoiceDesc {
    Waveform wave = Waveform::Sine;
    uint32_t seed = 1;
    double start = 0;
    double duration = 0.1;   // how long the note is held; the release comes after
    bool wholeLoop = false;  // runs through the whole loop with no envelope
    double freq = 440;
    Adsr envelope;
    PitchCurve pitch;
    double vibratoRate = 0;
    double vibratoDepth = 0;  // semitones
    double tremoloRate = 0;
    double tremoloDepth = 0;  // 0..1
    double drive = 0;
    double gain = 1;
    double pan = 0;  // -1 left .. 1 right
    std::vector<FilterDesc> filters;
    std::vector<PartialDesc> partials;
};

struct Recipe {
    bool loop = false;
    bool stereo = false;
    double length = 0;  // loops only: the exact loop length in seconds
    LoudnessTarget loudness;
    std::vector<VoiceDesc> voices;
    std::vector<EchoDesc> echoes;
};

}  // namespace mj::sfx
