#pragma once

#include <cstddef>
#include <vector>

#include "AudioFade.h"
#include "AudioLimiter.h"

namespace mj {

class AudioSource;

// Mixes the registered sources into 44100 Hz interleaved stereo float. Runs on the main thread;
// the same calls give the same samples. The sum goes through a look-ahead limiter, so any number of
// voices stays under the ceiling; the output is LATENCY_FRAMES behind the sources.
class AudioMixer {
  public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int FADE_FRAMES = 220;  // 5 ms: starts, stops and pauses glide this long
    static constexpr int LATENCY_FRAMES = AudioLimiter::LOOKAHEAD;

    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A source belongs to at most one mixer; adding it here takes it from any other.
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

    void Render(float* interleavedStereo, int frames);

  private:
    float FadeStep() const { return fadeFrames > 0 ? 1.f / float(fadeFrames) : 1.f; }

    std::vector<AudioSource*> _sources;
    bool _paused = false;
    AudioFade _fade;
    AudioLimiter _limiter;
};

}  // namespace mj
