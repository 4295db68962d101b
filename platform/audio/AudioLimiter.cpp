#include "AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace mj {

namespace {
constexpr float SAMPLE_RATE = 44100;
const float RELEASE = 1 - std::exp(-1 / (AudioLimiter::RELEASE_SECONDS * SAMPLE_RATE));
}  // namespace

AudioLimiter::AudioLimiter() {
    _lows.fill(ONE);
    _lowSum = ONE * WINDOW;
}

// The lowest need over the next WINDOW frames, averaged over WINDOW frames, is a ramp that reaches
// every peak's need by the time the peak leaves the delay.
float AudioLimiter::Frame(float need) {
    int slot = _at % WINDOW;
    float low = LowestNeed(need);
    _lowSum += int64_t(double(low) * double(ONE)) - _lows[size_t(slot)];
    _lows[size_t(slot)] = int64_t(double(low) * double(ONE));
    float target = float(double(_lowSum) / double(ONE * WINDOW));
    if (target <= _gain) {
        _gain = target;
        _hold = HOLD;
    } else if (_hold > 0) {
        --_hold;
    } else {
        _gain += (target - _gain) * RELEASE;
        if (target - _gain < 1e-6f) _gain = target;
    }
    return _gain;
}

// The lowest need of the last WINDOW frames, this one's included.
float AudioLimiter::LowestNeed(float need) {
    auto at = [this](int i) -> Need& { return _rising[size_t((_risingFront + i) % WINDOW)]; };
    int64_t frame = _frames++;
    if (_risingCount > 0 && at(0).frame + WINDOW <= frame) {
        _risingFront = (_risingFront + 1) % WINDOW;
        --_risingCount;
    }
    while (_risingCount > 0 && at(_risingCount - 1).need >= need) --_risingCount;
    at(_risingCount++) = {frame, need};
    return at(0).need;
}

void AudioLimiter::Process(float* stereo, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* s = stereo + size_t(f) * 2;
        float peak = std::max(std::fabs(s[0]), std::fabs(s[1]));
        float need = peak > CEILING ? CEILING / peak : 1.f;
        if (!(need > 0)) need = 0;  // a broken sample (NaN, infinity) silences rather than spreads
        float gain = Frame(need);
        size_t d = size_t(_at % LOOKAHEAD) * 2;
        float left = _delay[d], right = _delay[d + 1];
        _delay[d] = std::isfinite(s[0]) ? s[0] : 0.f;
        _delay[d + 1] = std::isfinite(s[1]) ? s[1] : 0.f;
        s[0] = std::clamp(left * gain, -CEILING, CEILING);
        s[1] = std::clamp(right * gain, -CEILING, CEILING);
        _at = (_at + 1) % (WINDOW * LOOKAHEAD);
    }
}

}  // namespace mj
