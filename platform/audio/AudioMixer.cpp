#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "AudioSource.h"

namespace mj {

namespace {

constexpr float KNEE = 0.75f;

// Untouched below the knee, then bends smoothly towards 1 so loud mixes never wrap or crack.
float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= KNEE) return x;
    float bent = KNEE + (1 - KNEE) * std::tanh((a - KNEE) / (1 - KNEE));
    return std::copysign(bent, x);
}

}  // namespace

AudioMixer::~AudioMixer() {
    for (AudioSource* s : _sources) s->_mixer = nullptr;
}

void AudioMixer::Add(AudioSource& source) {
    if (source._mixer == this) return;
    if (source._mixer) source._mixer->Remove(source);
    _sources.push_back(&source);
    source._mixer = this;
}

void AudioMixer::Remove(AudioSource& source) {
    if (source._mixer != this) return;
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
    source._mixer = nullptr;
}

void AudioMixer::Render(float* interleavedStereo, int frames) {
    if (frames <= 0) return;
    std::fill(interleavedStereo, interleavedStereo + size_t(frames) * CHANNELS, 0.f);
    if (_paused) return;
    for (AudioSource* s : _sources) s->MixInto(interleavedStereo, frames, SAMPLE_RATE);
    float master = std::clamp(masterVolume, 0.f, 1.f);
    for (size_t i = 0; i < size_t(frames) * CHANNELS; ++i)
        interleavedStereo[i] = SoftClip(interleavedStereo[i] * master);
}

}  // namespace mj
