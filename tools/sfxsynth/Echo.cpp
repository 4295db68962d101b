/*
 * Mixes decaying repeats into a buffer through a ring one delay long, and estimates how long they
 * last.
 */
#include "Echo.h"

#include <algorithm>
#include <cmath>

namespace mj::sfx {

namespace {

constexpr double AUDIBLE = 0.003;
constexpr int MAX_SETTLE_PASSES = 20;

int SettlePasses(const EchoDesc& echo, size_t delayFrames, size_t frames) {
    if (echo.feedback <= 0) return 1;
    // At feedback 0.5 this gives about 11.7 repeats; a delay of half the loop then needs 6 passes.
    // The cap at 0.95 keeps the logarithm off zero.
    double repeats = std::log(AUDIBLE * 0.1) / std::log(std::min(echo.feedback, 0.95));
    double passes = std::ceil(repeats * double(delayFrames) / double(frames));
    return std::clamp(int(passes), 1, MAX_SETTLE_PASSES);
}

}  // namespace

double EchoTailSeconds(const EchoDesc& echo) {
    if (echo.feedback <= 0) return echo.delay;
    // Feedback 0.5 gives 9 repeats, so the tail is 10 delays, at most 4 seconds.
    double repeats = std::ceil(std::log(AUDIBLE) / std::log(std::min(echo.feedback, 0.95)));
    return std::min(echo.delay * (repeats + 1), 4.0);
}

void ApplyEcho(std::vector<float>& samples, const EchoDesc& echo, double sampleRate, bool aroundLoop) {
    size_t delay = std::max<size_t>(1, size_t(std::lround(echo.delay * sampleRate)));
    if (samples.empty() || delay >= samples.size()) return;
    // ring[n % delay] holds the input plus feedback from delay frames ago.
    std::vector<float> ring(delay, 0.0f);
    int passes = aroundLoop ? SettlePasses(echo, delay, samples.size()) : 0;
    // Runs on from the settling passes into the final one, so the ring keeps its place across the
    // loop's seam.
    size_t n = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (float x : samples) {
            float& slot = ring[n++ % delay];
            slot = float(x + echo.feedback * slot);
        }
    }
    for (float& x : samples) {
        float& slot = ring[n++ % delay];
        float delayed = slot;
        slot = float(x + echo.feedback * delayed);
        x = float(x + echo.mix * delayed);
    }
}

}  // namespace mj::sfx
