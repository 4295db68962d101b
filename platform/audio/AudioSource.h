#pragma once

#include <memory>
#include <vector>

#include "AudioClip.h"
#include "AudioVoice.h"
#include "core/Component.h"

namespace mj {

class AudioMixer;

// A sound channel on a node. It joins Platform().audio when attached (or a mixer's Add) and leaves it
// when destroyed. Copies take the settings and the original's mixer, never what is playing.
// A new clip takes effect on the next Play(). Starts, stops, pauses and switching off all glide over
// the mixer's fade instead of jumping; what is stopped fades out on its own, no longer counted.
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
    size_t OneShotCount() const { return _oneShots.size(); }
    // Seconds into the main clip.
    float Time() const;
    void SetTime(float seconds);

    AudioMixer* Mixer() const { return _mixer; }

    // Adds this source's sound to the stereo buffer; called by the mixer with its fade step.
    void MixInto(float* stereo, int frames, int outputRate, float fadeStep);

  private:
    friend class AudioMixer;

    static double Step(const AudioClip& c, int outputRate, float speed);
    // A stopped voice fading out keeps the settings it had when stopped, whatever the channel does next.
    struct Tail {
        AudioVoice voice;
        float volume;
        float pitch;
        bool loop;
    };

    void Retire(AudioVoice& voice, bool loops);
    bool MixVoice(AudioVoice& voice, float* stereo, int frames, int outputRate, float fadeStep, float gain,
                  float speed, bool loops);

    AudioMixer* _mixer = nullptr;
    AudioVoice _main;
    bool _playing = false;
    bool _paused = false;
    std::vector<AudioVoice> _oneShots;
    std::vector<Tail> _stopping;  // fading out after a Stop or a new Play
    AudioFade _fade;              // enabled and not paused
};

}  // namespace mj
