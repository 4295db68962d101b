/*
 * Runs the game side of mixing: it hands out channel and voice slots from free lists, sends
 * commands to the voice mixer and takes its reports back. A slot returns to its free list only
 * when its Released or Closed report arrives, so its number isn't reused while the mixing side may
 * still need it. Render does both sides' work in one call, while Update and MixOnDevice split it
 * between two threads.
 */
#include "AudioMixer.h"

#include <algorithm>

#include "AudioSource.h"

namespace mj {

namespace {
std::vector<uint16_t> AllFree(size_t count) {
    std::vector<uint16_t> free;
    for (size_t i = count; i-- > 0;) free.push_back(uint16_t(i));  // the lowest comes out first
    return free;
}
}  // namespace

AudioMixer::AudioMixer()
    : _channelSources(VoiceMixer::MAX_CHANNELS, nullptr),
      _freeChannels(AllFree(VoiceMixer::MAX_CHANNELS)),
      _voiceClips(VoiceMixer::MAX_VOICES),
      _voiceChannels(VoiceMixer::MAX_VOICES, 0),
      _freeVoices(AllFree(VoiceMixer::MAX_VOICES)),
      _sent{0, 0, false, true},  // unlike any real settings, so the first are sent at once
      _commands(std::make_unique<VoiceMixer::Commands>()),
      _reports(std::make_unique<VoiceMixer::Reports>()),
      _voices(std::make_unique<VoiceMixer>(*_commands, *_reports)) {
    SendSettings();
}

AudioMixer::~AudioMixer() {
    for (AudioSource* s : _sources) s->Left();
}

void AudioMixer::Add(AudioSource& source) {
    if (source._mixer == this) return;
    if (source._mixer) source._mixer->Remove(source);
    _sources.push_back(&source);
    uint16_t channel = AudioSource::NO_CHANNEL;
    // With every channel taken the source still joins, but holds NO_CHANNEL.
    if (!_freeChannels.empty()) {
        channel = _freeChannels.back();
        _freeChannels.pop_back();
        _channelSources[channel] = &source;
    }
    source.Joined(*this, channel);
    source.Send(AudioCommand::Of(AudioCommand::Kind::Open));
}

void AudioMixer::Remove(AudioSource& source) {
    if (source._mixer != this) return;
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
    if (source._channel != AudioSource::NO_CHANNEL) {
        source.Send(AudioCommand::Of(AudioCommand::Kind::Close));
        _channelSources[source._channel] = nullptr;  // the channel comes back once the mixing side closed it
    }
    source.Left();
}

uint16_t AudioMixer::Claim(std::shared_ptr<const AudioClip> clip, uint16_t channel) {
    if (_freeVoices.empty()) return NO_VOICE;
    uint16_t voice = _freeVoices.back();
    _freeVoices.pop_back();
    _voiceClips[voice] = std::move(clip);
    _voiceChannels[voice] = channel;
    return voice;
}

void AudioMixer::Send(AudioCommand command) {
    // Once anything waits in _overflow, new commands must queue behind it even if the queue has
    // room again, or a later command could overtake an earlier one.
    if (_overflow.empty() && _commands->Push(command)) return;
    _overflow.push_back(command);
    ++_overflows;
}

void AudioMixer::Flush() {
    while (!_overflow.empty() && _commands->Push(_overflow.front())) _overflow.pop_front();
}

void AudioMixer::SendSettings() {
    MixerSettings now{masterVolume, fadeFrames, limit, _paused};
    if (!(now == _sent)) {
        AudioCommand c = AudioCommand::Of(AudioCommand::Kind::Mixer);
        c.mixer = now;
        Send(c);
        _sent = now;
    }
    for (AudioSource* s : _sources) s->SendSettings();
}

void AudioMixer::Render(float* interleavedStereo, int frames) {
    SendSettings();
    // Apply empties room in the queue for the next Flush, so even a backlog larger than the queue
    // arrives before the mix.
    do {
        Flush();
        _voices->Apply();
    } while (!_overflow.empty());
    _voices->Mix(interleavedStereo, frames, SAMPLE_RATE);
    // Reports can outnumber their queue too, so sending and taking alternate until none wait.
    do {
        _voices->Report();
        TakeReports();
    } while (_voices->ReportsWaiting());
}

void AudioMixer::Update() {
    SendSettings();
    Flush();
    TakeReports();
}

// Touches only _voices, leaving the source lists, free lists and _overflow to the game thread,
// which uses them without a lock.
void AudioMixer::MixOnDevice(float* interleavedStereo, int frames) {
    _voices->Apply();
    _voices->Mix(interleavedStereo, frames, SAMPLE_RATE);
    _voices->Report();
}

void AudioMixer::TakeReports() {
    AudioReport r;
    while (_reports->Pop(r)) Take(r);
}

void AudioMixer::Take(const AudioReport& r) {
    switch (r.kind) {
        case AudioReport::Kind::Released:
            // Drops the mixer's hold on the clip here, on the thread taking reports, before the
            // slot can be claimed again.
            _voiceClips[r.voice].reset();
            if (AudioSource* s = _channelSources[_voiceChannels[r.voice]]) s->TakeReleased(r.voice);
            _freeVoices.push_back(r.voice);
            break;
        case AudioReport::Kind::Main:
            if (AudioSource* s = _channelSources[r.channel]) s->TakeMain(r);
            break;
        case AudioReport::Kind::Closed:
            _freeChannels.push_back(r.channel);
            break;
    }
}

}  // namespace mj
