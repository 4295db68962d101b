#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "AudioSource.h"

namespace mj {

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
    float step = FadeStep();
    _fade.target = _paused ? 0.f : 1.f;
    int audible = _fade.AudibleFrames(frames, step);
    for (AudioSource* s : _sources) s->MixInto(interleavedStereo, audible, SAMPLE_RATE, step);
    float master = std::clamp(masterVolume, 0.f, 1.f);
    for (int f = 0; f < audible; ++f) {
        float g = master * _fade.Next(step);
        interleavedStereo[size_t(f) * 2] *= g;
        interleavedStereo[size_t(f) * 2 + 1] *= g;
    }
    if (audible < frames) _fade.value = _fade.target;
    if (limit) _limiter.Process(interleavedStereo, frames);
}

}  // namespace mj
