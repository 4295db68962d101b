/*
 * Fills the device's buffer from the mixer and scales it by a gain that moves toward 0 or 1 across
 * calls.
 */
#include "AudioDeviceFeed.h"

#include <algorithm>

#include "AudioMixer.h"

namespace mj {

void AudioDeviceFeed::Fill(float* interleavedStereo, int frames) {
    bool paused = _paused.load(std::memory_order_relaxed);
    float target = paused ? 0.f : 1.f;
    if (paused && _gain <= 0) {
        std::fill(interleavedStereo, interleavedStereo + size_t(std::max(0, frames)) * 2, 0.f);
        return;
    }
    _mixer.MixOnDevice(interleavedStereo, frames);
    if (_gain == target) return;
    const float step = 1.f / float(GLIDE_FRAMES);
    for (int f = 0; f < frames; ++f) {
        // min and max make the ramp land exactly on the target, so the equality test above can end
        // it.
        _gain = _gain < target ? std::min(target, _gain + step) : std::max(target, _gain - step);
        interleavedStereo[size_t(f) * 2] *= _gain;
        interleavedStereo[size_t(f) * 2 + 1] *= _gain;
    }
}

}  // namespace mj
