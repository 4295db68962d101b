/*
 * Adds every voice into one left/right pair of buffers, runs the echoes over each side in turn,
 * then interleaves and scales the result. The buffer size is fixed before mixing: a one-shot's
 * must already have room for releases and echo tails, while a loop's is the loop itself. Loudness
 * is set last, because trimming, folding to mono and fading all change what gets measured.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Echo.h"
#include "TruePeak.h"
#include "VoiceRenderer.h"

namespace mj::sfx {

namespace {

constexpr double FADE_SECONDS = 0.005;
constexpr float SILENT = 0.003f;  // relative to the peak, about -50 dB

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

size_t OneShotFrames(const Recipe& recipe, double rate) {
    double end = 0;
    // Voices overlap, so only the latest end counts; echoes run one after another on the same
    // buffer, so their tails add up.
    for (const VoiceDesc& v : recipe.voices) end = std::max(end, v.start + v.duration + v.envelope.release);
    for (const EchoDesc& e : recipe.echoes) end += EchoTailSeconds(e);
    return size_t(std::ceil(end * rate)) + 1;
}

void MixVoice(const VoiceDesc& voice, double rate, bool loop, Stereo& out) {
    size_t frames = out.left.size();
    auto samples = RenderVoice(voice, rate, loop ? frames : 0);
    // Equal-power pan scaled by the root of 2: pan 0 gives pi/4 and a gain of 1 on both sides, pan
    // 1 gives 0 on the left and about 1.41 on the right.
    double angle = (std::clamp(voice.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    float left = float(std::cos(angle) * std::numbers::sqrt2);
    float right = float(std::sin(angle) * std::numbers::sqrt2);
    size_t start = size_t(std::lround(voice.start * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        size_t at = start + i;
        // In a loop, whatever runs past the end lands on the start again; a one-shot drops what
        // does not fit.
        if (loop)
            at %= frames;
        else if (at >= frames)
            break;
        out.left[at] += samples[i] * left;
        out.right[at] += samples[i] * right;
    }
}

// Returns the decibels the ceiling held the clip under its target.
double Normalise(RenderedSound& sound, const LoudnessTarget& target) {
    double measured = Pick(MeasureLoudness(sound.samples, sound.channels, sound.sampleRate), target.measure);
    double peak = DecibelsOf(TruePeak(sound.samples, sound.channels));
    // Near silence the gain would be huge (from -200 to -16 is 184 dB), so such a clip is left as
    // it is.
    if (peak <= -150) return 0;
    double gain = target.lufs - measured;
    // With a target of -16, a measured -30 and a peak of -10, a gain of 14 would peak at +4; a
    // ceiling of -1 then holds back 5 dB and 9 dB are applied.
    double held = std::max(0.0, peak + gain - TRUE_PEAK_CEILING_DB);
    float scale = float(AmplitudeOf(gain - held));
    for (float& x : sound.samples) x *= scale;
    return held;
}

// Drops the quiet end left by generous tail estimates.
void TrimSilence(Stereo& sound) {
    float peak = 0;
    for (size_t i = 0; i < sound.left.size(); ++i) {
        peak = std::max({peak, std::fabs(sound.left[i]), std::fabs(sound.right[i])});
    }
    float quiet = SILENT * peak;
    size_t end = sound.left.size();
    // Both sides must be quiet before a frame goes, and one frame is kept. For an all-zero clip
    // the threshold is 0, which nothing is below, so it keeps its length.
    while (end > 1 && std::fabs(sound.left[end - 1]) < quiet && std::fabs(sound.right[end - 1]) < quiet)
        --end;
    sound.left.resize(end);
    sound.right.resize(end);
}

void Fade(std::vector<float>& samples, int channels, double rate) {
    size_t frames = samples.size() / size_t(channels);
    // At most half the clip, so the two ramps never overlap; 5 ms at 44100 Hz is 220 frames.
    size_t fade = std::min(frames / 2, size_t(FADE_SECONDS * rate));
    for (size_t i = 0; i < fade; ++i) {
        float gain = float(i) / float(fade);
        for (int c = 0; c < channels; ++c) {
            samples[i * size_t(channels) + size_t(c)] *= gain;
            samples[(frames - 1 - i) * size_t(channels) + size_t(c)] *= gain;
        }
    }
}

std::vector<float> Interleave(const Stereo& sound, bool stereo) {
    std::vector<float> samples;
    samples.reserve(sound.left.size() * (stereo ? 2 : 1));
    for (size_t i = 0; i < sound.left.size(); ++i) {
        if (stereo) {
            samples.push_back(sound.left[i]);
            samples.push_back(sound.right[i]);
        } else {
            // Averaging undoes the pan scaling for a centred voice, which has a gain of 1 on both
            // sides.
            samples.push_back(0.5f * (sound.left[i] + sound.right[i]));
        }
    }
    return samples;
}

}  // namespace

RenderedSound Render(const Recipe& recipe, int sampleRate) {
    double rate = sampleRate;
    size_t frames = recipe.loop ? size_t(std::lround(recipe.length * rate)) : OneShotFrames(recipe, rate);
    Stereo sound{std::vector<float>(frames), std::vector<float>(frames)};
    for (const VoiceDesc& voice : recipe.voices) MixVoice(voice, rate, recipe.loop, sound);
    for (const EchoDesc& echo : recipe.echoes) {
        ApplyEcho(sound.left, echo, rate, recipe.loop);
        ApplyEcho(sound.right, echo, rate, recipe.loop);
    }
    RenderedSound out;
    out.channels = recipe.stereo ? 2 : 1;
    out.sampleRate = sampleRate;
    // Trimming has to come before the fade, or the fade-out would be spent on the quiet end that
    // is cut off. A loop gets neither, since both would spoil its seam.
    if (!recipe.loop) TrimSilence(sound);
    out.samples = Interleave(sound, recipe.stereo);
    if (!recipe.loop) Fade(out.samples, out.channels, rate);
    out.heldBack = Normalise(out, recipe.loudness);
    return out;
}

}  // namespace mj::sfx
