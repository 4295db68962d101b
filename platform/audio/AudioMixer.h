#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "AudioLimiter.h"
#include "AudioMessages.h"
#include "VoiceMixer.h"

namespace mj {

class AudioClip;
class AudioSource;

// Mixes the registered sources into 44100 Hz interleaved stereo float. The sum goes through a
// look-ahead limiter, so any number of voices stays under the ceiling; the output is LATENCY_FRAMES
// behind the sources.
//
// Two sides. The game side (this class and AudioSource, game thread only) keeps the channels' API
// and sends every start, stop and setting through a lock-free queue to the mixing side (VoiceMixer),
// which owns the voices' play state and makes the samples. The mixing side sends back, through a
// second queue, each channel's main-voice state (playing, place) and each voice it is done with; the
// game side answers IsPlaying, Time and OneShotCount from what it last heard, plus its own calls
// since. A voice's clip is held here until its release comes back, so a source or clip dropped on
// the game thread is never touched, nor freed, on the mixing side.
//
// Offline (headless runs and tests), Render does the whole round on the calling thread: the same
// calls give the same samples, and queries after it are exact. With a sound card, the card's
// thread calls MixOnDevice and the game thread calls Update once a frame; never both Render and a card.
class AudioMixer {
  public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int FADE_FRAMES = 220;  // 5 ms: starts, stops and pauses glide this long
    static constexpr int LATENCY_FRAMES = AudioLimiter::LOOKAHEAD;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A source belongs to at most one mixer; adding it here takes it from any other. Joining or
    // leaving silences what the source was playing.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    size_t SourceCount() const { return _sources.size(); }

    float masterVolume = 1;
    // Tests of the bare voice arithmetic turn these off; the game keeps both.
    int fadeFrames = FADE_FRAMES;
    bool limit = true;

    // Pausing fades out; once silent nothing advances. Resuming fades back in.
    void Pause(bool paused) { _paused = paused; }
    bool IsPaused() const { return _paused; }

    // Offline: sends what changed, mixes the next frames here and takes the answers.
    void Render(float* interleavedStereo, int frames);
    // With a sound card, on the game thread once a frame: sends the settings changed since the
    // last frame and takes the mixing side's answers.
    void Update();
    // With a sound card, on its thread: takes the commands waiting, mixes, answers. Never waits.
    void MixOnDevice(float* interleavedStereo, int frames);

    // Commands that found the queue full and waited on the game side for room.
    int64_t Overflows() const { return _overflows; }

  private:
    friend class AudioSource;

    void Send(AudioCommand command);
    // A free voice slot holding the clip until the mixing side lets it go; NO_VOICE when all are taken.
    uint16_t Claim(std::shared_ptr<const AudioClip> clip, uint16_t channel);
    void SendSettings();
    void Flush();
    void TakeReports();
    void Take(const AudioReport& report);

    std::vector<AudioSource*> _sources;
    std::vector<AudioSource*> _channelSources;  // by channel; null once its source left
    std::vector<uint16_t> _freeChannels;
    std::vector<std::shared_ptr<const AudioClip>> _voiceClips;  // by voice slot, until released
    std::vector<uint16_t> _voiceChannels;
    std::vector<uint16_t> _freeVoices;
    std::deque<AudioCommand> _overflow;
    int64_t _overflows = 0;
    bool _paused = false;
    MixerSettings _sent;
    std::unique_ptr<VoiceMixer::Commands> _commands;
    std::unique_ptr<VoiceMixer::Reports> _reports;
    std::unique_ptr<VoiceMixer> _voices;
};

}  // namespace mj
