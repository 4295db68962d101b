#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AudioClip.h"
#include "AudioMessages.h"
#include "core/Component.h"

namespace mj {

class AudioMixer;

// A sound channel on a node. It joins Platform().audio when attached (or a mixer's Add) and leaves it
// when destroyed. Copies take the settings and the original's mixer, never what is playing.
// A new clip takes effect on the next Play(). Starts, stops, pauses and switching off all glide over
// the mixer's fade instead of jumping; what is stopped fades out on its own, no longer counted.
//
// Game thread only. Calls go to the mixing side as commands (see AudioMixer); the public fields are
// sent once a frame, and with every call. IsPlaying, Time and OneShotCount give the mixing side's
// last answer, moved on by the calls made since: exact after an offline Render, at most one sound
// card buffer behind with a card.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    std::unique_ptr<Component> Clone() const override;
    void OnAttach() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float pitch = 1;           // playback speed factor; 0 holds the position
    float volume = 1;          // 0..1
    bool playOnAwake = false;  // read by whoever starts the scene

    // Turning a source off also stops it, one-shots included. Clearing the flag alone fades the
    // source out and holds it where it went quiet.
    void SetEnabled(bool on);

    void Play();  // the main clip, from the start
    void Stop();  // the main clip and every one-shot
    // The main clip and its loop only; one-shots already sounding play to their end.
    void StopMain();
    void Pause();
    void UnPause();
    bool IsPaused() const { return _paused; }
    // Plays over the main clip without touching it; several may overlap.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);

    bool IsPlaying() const { return _playing; }
    size_t OneShotCount() const { return _shots.size(); }
    // Seconds into the main clip.
    float Time() const;
    void SetTime(float seconds);

    AudioMixer* Mixer() const { return _mixer; }

  private:
    friend class AudioMixer;
    static constexpr uint16_t NO_CHANNEL = 0xffff;

    ChannelSettings Settings() const;
    // Stamps the command with this channel and its settings; nothing without a channel.
    void Send(AudioCommand command);
    void SendSettings();
    void Joined(AudioMixer& mixer, uint16_t channel);
    void Left();
    void TakeMain(const AudioReport& report);
    void TakeReleased(uint16_t voice);
    bool HasChannel() const { return _mixer && _channel != NO_CHANNEL; }

    AudioMixer* _mixer = nullptr;
    uint16_t _channel = NO_CHANNEL;
    ChannelSettings _sent;
    std::shared_ptr<const AudioClip> _mainClip;  // the main voice's, while it has one
    double _position = 0;                        // frames into it
    uint32_t _serial = 0;                        // counts the calls that set the main voice's state
    bool _playing = false;
    bool _paused = false;
    std::vector<uint16_t> _shots;  // the one-shot voices still sounding
};

}  // namespace mj
