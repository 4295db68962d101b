/*
 * Plays one clip by adding its interpolated samples to a stereo buffer. MixInto reads a frame at
 * the fractional position, scales it by gain and fade, then steps on, wrapping or ending at the
 * clip's length. The position persists between calls, so consecutive blocks join up.
 */
#include "AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace mj {

AudioVoice::AudioVoice(const AudioClip* clip, float volumeScale) : _clip(clip), _volumeScale(volumeScale) {}

void AudioVoice::SetPosition(double frames) {
    double length = _clip ? double(_clip->FrameCount()) : 0;
    // The length itself is allowed: a non-looping voice then ends at the next mix and a looping
    // one wraps to 0. A NaN also ends up at the length.
    _position = std::fmax(0.0, std::fmin(frames, length));
}

void AudioVoice::Frame(double position, bool loop, float& left, float& right) const {
    const AudioClip& c = *_clip;
    size_t count = c.FrameCount();
    size_t i = size_t(position);
    float t = float(position - double(i));
    // A looping clip interpolates its last frame towards its first, so the wrap has no step.
    size_t next = i + 1 < count ? i + 1 : (loop ? 0 : count);
    auto at = [&](size_t frame, int channel) {
        if (frame >= count) return 0.f;
        // The remainder sends a mono clip to both sides, as 1 % 1 is 0.
        return c.Sample(frame * size_t(c.channels) + size_t(channel % c.channels));
    };
    left = at(i, 0) + (at(next, 0) - at(i, 0)) * t;
    right = at(i, 1) + (at(next, 1) - at(i, 1)) * t;
}

bool AudioVoice::MixInto(float* stereo, int frames, double step, float gain, bool loop, float fadeStep,
                         AudioFade outer) {
    if (!Active()) return false;
    double length = double(_clip->FrameCount());
    float g = gain * _volumeScale;
    for (int f = 0; f < frames; ++f) {
        if (_fade.Silent()) return false;
        if (_position >= length) {
            if (!loop) return false;
            // A remainder keeps the overshoot and copes with steps longer than the clip: 250.5 in
            // a clip of 100 frames becomes 50.5.
            _position = std::fmod(_position, length);
        }
        float left, right;
        Frame(_position, loop, left, right);
        float fade = _fade.Next(fadeStep);
        float fg = g * std::min(fade, outer.Next(fadeStep));  // the lower glide leads, never both at once
        stereo[size_t(f) * 2] += left * fg;
        stereo[size_t(f) * 2 + 1] += right * fg;
        _position += step;
    }
    // Checked again after the block, so an end on its last frame is reported now and not one call
    // later.
    if (_fade.Silent()) return false;
    if (_position >= length) {
        if (!loop) return false;
        _position = std::fmod(_position, length);
    }
    return true;
}

}  // namespace mj
