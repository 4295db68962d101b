#pragma once

#include <vector>

#include "SoundDesc.h"

namespace mj::sfx {

// Interleaved samples, ready to be written.
struct RenderedSound {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;
    double heldBack = 0;  // decibels the true-peak ceiling kept the clip under its loudness target
};

// Mixes a recipe's voices and echoes, then brings it to its loudness target, never over -1 dBTP;
// one-shots get short fades at both ends, loops are left exactly as long as their length with their
// tails wrapped around.
RenderedSound Render(const Recipe& recipe, int sampleRate);

}  // namespace mj::sfx
