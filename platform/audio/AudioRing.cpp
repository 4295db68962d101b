/*
 * Keeps a circular buffer of interleaved stereo frames between a writer and a reader, with the
 * shared state under one mutex. Write appends behind the waiting frames and Read takes them from
 * the front. Read scales its output by two ramps, one for pausing and one for running dry, each
 * moved by at most one small step per frame.
 */
#include "AudioRing.h"

#include <algorithm>

namespace mj {

namespace {
constexpr float STEP = 1.f / float(AudioRing::GLIDE_FRAMES);

// Lands exactly on the target instead of stepping past it, so the gain reaches the 0 that Read
// tests for.
float Toward(float value, float target) {
    return value < target ? std::min(target, value + STEP) : std::max(target, value - STEP);
}
}  // namespace

// At least one frame, because Read and Write take remainders by the capacity.
AudioRing::AudioRing(int capacityFrames) : _frames(size_t(std::max(1, capacityFrames)) * 2, 0.f) {}

int AudioRing::Level() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _level;
}

int AudioRing::Write(const float* stereo, int frames) {
    std::lock_guard<std::mutex> hold(_lock);
    int capacity = Capacity();
    int n = std::clamp(frames, 0, capacity - _level);
    for (int f = 0; f < n; ++f) {
        // With capacity 8, _read 6 and _level 1, the second new frame (f = 1) wraps to 8 % 8 = 0.
        size_t at = size_t((_read + _level + f) % capacity) * 2;
        _frames[at] = stereo[size_t(f) * 2];
        _frames[at + 1] = stereo[size_t(f) * 2 + 1];
    }
    _level += n;
    _started = _started || n > 0;
    return n;
}

void AudioRing::Read(float* stereo, int frames) {
    std::lock_guard<std::mutex> hold(_lock);
    int capacity = Capacity();
    int missing = 0;
    for (int f = 0; f < frames; ++f) {
        float* out = stereo + size_t(f) * 2;
        _gain = Toward(_gain, _paused ? 0.f : 1.f);
        if (_paused && _gain <= 0) {
            out[0] = out[1] = 0;  // paused: what is waiting stays for the resume
            continue;
        }
        if (_level > 0) {
            size_t at = size_t(_read) * 2;
            _last[0] = _frames[at];
            _last[1] = _frames[at + 1];
            _read = (_read + 1) % capacity;
            --_level;
            _dry = Toward(_dry, 0);
        } else {
            ++missing;
            // _last stays as it was, so the final frame is held while it fades: 110 missing frames
            // from _dry 0 bring it to half.
            _dry = Toward(_dry, 1);
        }
        float g = _gain * (1 - _dry);
        out[0] = _last[0] * g;
        out[1] = _last[1] * g;
    }
    bool dry = missing > 0 && _started && !_paused;
    if (dry && !_dryLast) ++_underruns;
    if (dry) _missing += missing;
    _dryLast = dry;
}

void AudioRing::SetPaused(bool paused) {
    std::lock_guard<std::mutex> hold(_lock);
    _paused = paused;
}

int64_t AudioRing::Underruns() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _underruns;
}

int64_t AudioRing::MissingFrames() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _missing;
}

}  // namespace mj
