#include "AudioSource.h"

#include <algorithm>

#include "AudioMixer.h"
#include "core/Services.h"

namespace mj {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      pitch(other.pitch),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {
    if (other._mixer) other._mixer->Add(*this);
}

AudioSource::~AudioSource() {
    if (_mixer) _mixer->Remove(*this);
}

std::unique_ptr<Component> AudioSource::Clone() const {
    return std::make_unique<AudioSource>(*this);
}

void AudioSource::OnAttach() {
    if (!_mixer && Platform().audio) Platform().audio->Add(*this);
}

void AudioSource::SetEnabled(bool on) {
    if (!on) Stop();
    enabled = on;
}

void AudioSource::Play() {
    _main = AudioVoice(clip, 1);
    _playing = _main.Active();
    _paused = false;
}

void AudioSource::Stop() {
    _main = AudioVoice();
    _playing = false;
    _paused = false;
    _oneShots.clear();
}

void AudioSource::Pause() {
    _paused = true;
}
void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    AudioVoice voice(std::move(shot), std::max(0.f, volumeScale));
    if (voice.Active()) _oneShots.push_back(std::move(voice));
}

float AudioSource::Time() const {
    const AudioClip* c = _main.Clip();
    return c && c->sampleRate > 0 ? float(_main.Position() / c->sampleRate) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (!_main.Active()) return;
    _main.SetPosition(double(seconds) * _main.Clip()->sampleRate);
}

double AudioSource::Step(const AudioClip& c, int outputRate) const {
    return double(c.sampleRate) / double(outputRate) * double(std::max(0.f, pitch));
}

void AudioSource::MixInto(float* stereo, int frames, int outputRate) {
    if (!enabled || _paused) return;
    float gain = std::clamp(volume, 0.f, 1.f);
    if (_playing) _playing = _main.MixInto(stereo, frames, Step(*_main.Clip(), outputRate), gain, loop);
    for (auto& shot : _oneShots) {
        if (!shot.MixInto(stereo, frames, Step(*shot.Clip(), outputRate), gain, false)) shot = AudioVoice();
    }
    _oneShots.erase(
        std::remove_if(_oneShots.begin(), _oneShots.end(), [](const AudioVoice& v) { return !v.Active(); }),
        _oneShots.end());
}

}  // namespace mj
