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

void AudioSource::Retire(AudioVoice& voice, bool loops) {
    if (!voice.Active()) return;
    voice.FadeOut();
    _stopping.push_back(Tail{std::move(voice), volume, pitch, loops});
    voice = AudioVoice();
}

void AudioSource::Play() {
    if (_playing) Retire(_main, loop);
    _main = AudioVoice(clip, 1);
    _playing = _main.Active();
    _paused = false;
}

void AudioSource::Stop() {
    StopMain();
    for (auto& shot : _oneShots) Retire(shot, false);
    _oneShots.clear();
}

void AudioSource::StopMain() {
    if (_playing) Retire(_main, loop);
    _main = AudioVoice();
    _playing = false;
    _paused = false;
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

double AudioSource::Step(const AudioClip& c, int outputRate, float speed) {
    return double(c.sampleRate) / double(outputRate) * double(std::max(0.f, speed));
}

bool AudioSource::MixVoice(AudioVoice& voice, float* stereo, int frames, int outputRate, float fadeStep,
                           float gain, float speed, bool loops) {
    return voice.MixInto(stereo, frames, Step(*voice.Clip(), outputRate, speed), std::clamp(gain, 0.f, 1.f),
                         loops, fadeStep, _fade);
}

void AudioSource::MixInto(float* stereo, int frames, int outputRate, float fadeStep) {
    _fade.target = enabled && !_paused ? 1.f : 0.f;
    // Once faded out by the flag or a pause, nothing moves on.
    int audible = _fade.AudibleFrames(frames, fadeStep);
    if (audible == 0) return;
    if (_playing) _playing = MixVoice(_main, stereo, audible, outputRate, fadeStep, volume, pitch, loop);
    for (auto& shot : _oneShots)
        if (!MixVoice(shot, stereo, audible, outputRate, fadeStep, volume, pitch, false)) shot = AudioVoice();
    for (auto& t : _stopping)
        if (!MixVoice(t.voice, stereo, audible, outputRate, fadeStep, t.volume, t.pitch, t.loop))
            t.voice = AudioVoice();
    _oneShots.erase(
        std::remove_if(_oneShots.begin(), _oneShots.end(), [](const AudioVoice& v) { return !v.Active(); }),
        _oneShots.end());
    _stopping.erase(
        std::remove_if(_stopping.begin(), _stopping.end(), [](const Tail& t) { return !t.voice.Active(); }),
        _stopping.end());
    _fade.Advance(frames, audible, fadeStep);
}

}  // namespace mj
