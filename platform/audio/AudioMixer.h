#pragma once

#include <cstddef>
#include <vector>

namespace mj {

class AudioSource;

// Mixes the registered sources into 44100 Hz interleaved stereo float. Runs on the main thread;
// the same calls give the same samples.
class AudioMixer {
  public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A source belongs to at most one mixer; adding it here takes it from any other.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    size_t SourceCount() const { return _sources.size(); }

    float masterVolume = 1;

    // While paused the output is silent and nothing advances.
    void Pause(bool paused) { _paused = paused; }
    bool IsPaused() const { return _paused; }

    void Render(float* interleavedStereo, int frames);

  private:
    std::vector<AudioSource*> _sources;
    bool _paused = false;
};

}  // namespace mj
