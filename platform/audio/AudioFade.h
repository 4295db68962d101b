#pragma once

#include <algorithm>
#include <cmath>

namespace mj {

// A gain that glides to its target in straight steps, so nothing that sounds starts, stops or pauses
// with a jump. The step is a share of full scale per output frame (1 or more means at once).
struct AudioFade {
    float value = 1;
    float target = 1;

    static AudioFade In() { return AudioFade{0, 1}; }

    // Moves one frame on and gives the gain for that frame.
    float Next(float step) {
        if (value < target)
            value = std::min(target, value + step);
        else if (value > target)
            value = std::max(target, value - step);
        return value;
    }

    bool Silent() const { return value <= 0 && target <= 0; }

    // Frames still heard before a fade to silence ends (all of them when it is not fading out).
    int AudibleFrames(int frames, float step) const {
        if (target > 0) return frames;
        return std::clamp(int(std::ceil(value / step)) - 1, 0, frames);
    }

    // Steps over the audible frames; a fade cut short by the block's end of sound lands on silence.
    void Advance(int frames, int audible, float step) {
        for (int f = 0; f < audible; ++f) Next(step);
        if (audible < frames) value = target;
    }
};

}  // namespace mj
