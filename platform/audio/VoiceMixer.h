#pragma once

#include <array>
#include <cstdint>

#include "AudioFade.h"
#include "AudioLimiter.h"
#include "AudioMessages.h"
#include "AudioVoice.h"
#include "SpscQueue.h"

namespace mj {

// The mixing side of the mixer: every voice that sounds, its place and its fades. It runs where the
// samples are needed (the sound card's callback, or the game thread for an offline mix) and learns
// of starts, stops and settings only through the command queue; what the game asks about comes back
// through the report queue. Its tables are fixed, so nothing here allocates, locks or waits.
class VoiceMixer {
  public:
    static constexpr int MAX_CHANNELS = 64;
    static constexpr int MAX_VOICES = 256;
    using Commands = SpscQueue<AudioCommand, 1024>;
    using Reports = SpscQueue<AudioReport, 1024>;

    VoiceMixer(Commands& commands, Reports& reports);

    // Takes every command waiting; returns how many.
    int Apply();
    // The stereo sum of the open channels, through the mixer's fade and the limiter.
    void Mix(float* interleavedStereo, int frames, int outputRate);
    // Sends what changed since the last call; what does not fit waits for the next call.
    void Report();
    bool ReportsWaiting() const;

  private:
    struct Voice {
        AudioVoice voice;
        // A stopped voice fading out keeps the settings it had when stopped.
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        uint16_t next = NO_VOICE;
    };
    struct List {
        uint16_t head = NO_VOICE;
        uint16_t tail = NO_VOICE;
    };
    struct Channel {
        bool open = false;
        bool closed = false;   // to report
        bool changed = false;  // the main voice's state, to report
        ChannelSettings settings;
        uint16_t main = NO_VOICE;
        bool playing = false;
        uint32_t serial = 0;
        List shots;
        List stopping;   // fading out after a stop or a new start
        AudioFade fade;  // enabled and not paused
    };

    void Do(const AudioCommand& c);
    void Open(uint16_t channel);
    void Close(Channel& ch);
    void Play(Channel& ch, const AudioCommand& c);
    void StopMain(Channel& ch);
    void StopShots(Channel& ch);
    void Retire(uint16_t voice, const ChannelSettings& at, bool loops, Channel& ch);
    void Release(uint16_t voice);
    void ReleaseAll(List& list);
    void Append(List& list, uint16_t voice);
    void MixChannel(Channel& ch, float* stereo, int frames, int outputRate, float fadeStep);
    // Mixes each voice of a list and lets go of those that end, keeping the order of the rest.
    void MixList(List& list, Channel& ch, float* stereo, int frames, int outputRate, float fadeStep,
                 bool own);
    bool MixVoice(Voice& v, Channel& ch, float* stereo, int frames, int outputRate, float fadeStep,
                  float gain, float speed, bool loops);
    bool SendReleased();
    float FadeStep() const;

    Commands& _commands;
    Reports& _reports;
    std::array<Channel, MAX_CHANNELS> _channels{};
    std::array<Voice, MAX_VOICES> _voices{};
    std::array<uint16_t, MAX_CHANNELS> _order{};  // open channels in the order they joined
    int _openCount = 0;
    List _released;  // voices to hand back to the game side
    MixerSettings _settings;
    AudioFade _fade;
    AudioLimiter _limiter;
};

}  // namespace mj
