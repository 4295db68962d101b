/*
 * Builds small mono clips from float samples or 16-bit PCM, makes the signals that fill them, and
 * reads a mixer's output back as one channel, for the audio tests to share.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"

namespace mj::testing {

// Sets only the format; the callers fill either samples or pcm, not both.
inline std::shared_ptr<AudioClip> EmptyMono(int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = 1;
    return clip;
}

inline std::shared_ptr<AudioClip> MonoClip(std::vector<float> samples, int rate = AudioMixer::SAMPLE_RATE) {
    auto clip = EmptyMono(rate);
    clip->samples = std::move(samples);
    return clip;
}

// As files give it: 16-bit PCM.
inline std::shared_ptr<AudioClip> PcmClip(std::vector<int16_t> pcm, int rate = AudioMixer::SAMPLE_RATE) {
    auto clip = EmptyMono(rate);
    clip->pcm = std::move(pcm);
    return clip;
}

// Starts at one step, not at zero, and gives every frame its own value, so a sample tells its
// place: with the default scale frame 0 is 1/256 and frame 255 is 1. Longer ramps go above 1.
inline std::vector<float> Ramp(int frames, float scale = 1.f / 256) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) s.push_back(float(i + 1) * scale);
    return s;
}

inline std::vector<float> Constant(int frames, float value) {
    return std::vector<float>(size_t(frames), value);
}

// Left channel of the mixer's next frames.
inline std::vector<float> RenderLeft(AudioMixer& mixer, int frames) {
    // Two interleaved channels, so the left one sits at the even places.
    std::vector<float> out(size_t(frames) * 2);
    mixer.Render(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) left.push_back(out[2 * size_t(f)]);
    return left;
}

}  // namespace mj::testing
