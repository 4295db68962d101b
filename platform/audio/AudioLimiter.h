#pragma once

#include <array>
#include <cstdint>

namespace mj {

// Keeps the stereo sum under the ceiling without clipping: it looks a few milliseconds ahead, lowers
// the gain along a straight ramp before a loud peak arrives, holds, then lets the gain come back
// slowly. Below the ceiling the sound passes through unchanged, only late by LOOKAHEAD frames.
class AudioLimiter {
  public:
    static constexpr int LOOKAHEAD = 220;     // 5 ms at 44100 Hz
    static constexpr float CEILING = 0.891f;  // -1 dBFS
    static constexpr int HOLD = 2205;         // 50 ms before the gain starts to come back
    static constexpr float RELEASE_SECONDS = 0.1f;

    AudioLimiter();

    void Process(float* interleavedStereo, int frames);
    float Gain() const { return _gain; }

  private:
    static constexpr int WINDOW = LOOKAHEAD + 1;
    static constexpr int64_t ONE = int64_t(1) << 30;  // fixed point keeps the running sum exact

    float Frame(float need);
    float LowestNeed(float need);

    // The needs that may still be the lowest of the window, rising from the front: the lowest comes
    // at once instead of by a scan of the whole window every frame.
    struct Need {
        int64_t frame;
        float need;
    };
    std::array<Need, WINDOW> _rising{};
    int _risingFront = 0, _risingCount = 0;
    int64_t _frames = 0;
    std::array<int64_t, WINDOW> _lows{};  // lowest need over the window ahead, fixed point
    std::array<float, std::size_t(LOOKAHEAD) * 2> _delay{};
    int _at = 0;
    int64_t _lowSum = 0;
    float _gain = 1;
    int _hold = 0;
};

}  // namespace mj
