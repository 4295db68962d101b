/*
 * Holds the game side of one sound channel: it turns calls into commands for the mixing side and
 * keeps a local guess of the outcome. Each call that sets the main voice's state raises _serial
 * and sends it along. TakeMain accepts a report only if it carries that same number, so a late
 * answer cannot undo a newer call. One-shots are tracked apart, by voice number, until they are
 * stopped or released.
 */
#include "AudioSource.h"

#include <algorithm>
#include <cmath>

#include "AudioMixer.h"
#include "core/Services.h"

namespace mj {

namespace {
bool Sounds(const std::shared_ptr<const AudioClip>& c) {
    return c && c->FrameCount() > 0;
}
}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      pitch(other.pitch),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {
    // Nothing of the playing or paused state is copied, so the copy joins silent and unpaused.
    if (other._mixer) other._mixer->Add(*this);
}

AudioSource::~AudioSource() {
    if (_mixer) _mixer->Remove(*this);
}

std::unique_ptr<Component> AudioSource::Clone() const {
    return std::make_unique<AudioSource>(*this);
}

void AudioSource::OnAttach() {
    // A copy may already have joined its original's mixer, and must not join a second one.
    if (!_mixer && Platform().audio) Platform().audio->Add(*this);
}

ChannelSettings AudioSource::Settings() const {
    return ChannelSettings{volume, pitch, loop, enabled, _paused};
}

void AudioSource::Send(AudioCommand command) {
    if (!HasChannel()) return;
    command.channel = _channel;
    // Remembering what went out lets SendSettings skip a command when nothing has changed since.
    command.settings = _sent = Settings();
    _mixer->Send(command);
}

void AudioSource::SendSettings() {
    if (Settings() != _sent) Send(AudioCommand::Of(AudioCommand::Kind::Settings));
}

void AudioSource::Joined(AudioMixer& mixer, uint16_t channel) {
    // Must come first, as it clears the mixer and channel set below.
    Left();
    _mixer = &mixer;
    _channel = channel;
}

void AudioSource::Left() {
    _mixer = nullptr;
    _channel = NO_CHANNEL;
    _mainClip = nullptr;
    _position = 0;
    _playing = false;
    _shots.clear();
}

void AudioSource::SetEnabled(bool on) {
    if (!on) Stop();
    enabled = on;
}

void AudioSource::Play() {
    bool sounds = Sounds(clip);
    AudioCommand c = AudioCommand::Of(AudioCommand::Kind::Play);
    // Without a voice the command still goes out, because it also has to stop whatever played
    // before.
    c.voice = sounds && HasChannel() ? _mixer->Claim(clip, _channel) : NO_VOICE;
    c.clip = clip.get();
    c.serial = ++_serial;
    _mainClip = sounds ? clip : nullptr;
    _position = 0;
    _playing = sounds;
    _paused = false;
    Send(c);
}

void AudioSource::Stop() {
    StopMain();
    _shots.clear();
    Send(AudioCommand::Of(AudioCommand::Kind::StopShots));
}

void AudioSource::StopMain() {
    _mainClip = nullptr;
    _position = 0;
    _playing = false;
    _paused = false;
    AudioCommand c = AudioCommand::Of(AudioCommand::Kind::StopMain);
    c.serial = ++_serial;
    Send(c);
}

void AudioSource::Pause() {
    // Only the flag changes; it travels with the next settings or command sent.
    _paused = true;
}
void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!Sounds(shot) || !HasChannel()) return;
    AudioCommand c = AudioCommand::Of(AudioCommand::Kind::OneShot);
    // Taken before the move below empties the pointer.
    c.clip = shot.get();
    c.volumeScale = std::max(0.f, volumeScale);
    c.voice = _mixer->Claim(std::move(shot), _channel);
    if (c.voice == NO_VOICE) return;
    _shots.push_back(c.voice);
    Send(c);
}

float AudioSource::Time() const {
    const AudioClip* c = _mainClip.get();
    return c && c->sampleRate > 0 ? float(_position / c->sampleRate) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (!_mainClip) return;
    AudioCommand c = AudioCommand::Of(AudioCommand::Kind::SetTime);
    c.position = double(seconds) * _mainClip->sampleRate;
    c.serial = ++_serial;
    // The same clamp the voice applies on its side, so Time() is right before the answer arrives.
    // At 44100 frames a second, 0.5 seconds gives frame 22050.
    _position = std::fmax(0.0, std::fmin(c.position, double(_mainClip->FrameCount())));
    Send(c);
}

// An answer about an older state of the main voice than the last call set is old news.
void AudioSource::TakeMain(const AudioReport& report) {
    if (report.serial != _serial) return;
    _playing = report.playing;
    _position = report.position;
}

void AudioSource::TakeReleased(uint16_t voice) {
    // A voice already dropped by Stop() is not in the list, and its release then changes nothing.
    _shots.erase(std::remove(_shots.begin(), _shots.end(), voice), _shots.end());
}

}  // namespace mj
