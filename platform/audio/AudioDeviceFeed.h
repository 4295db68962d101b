#pragma once

#include <atomic>

namespace mj {

class AudioMixer;

// What the sound card's callback plays: the mixer's voices, mixed right then, under a glide for the
// app's pause (the card may go on asking while the app is away). Paused and silent, the mixer is not
// called at all, so every voice holds its place for the resume.
class AudioDeviceFeed {
  public:
    static constexpr int GLIDE_FRAMES = 220;

    explicit AudioDeviceFeed(AudioMixer& mixer) : _mixer(mixer) {}

    // The card's thread.
    void Fill(float* interleavedStereo, int frames);
    // Any thread.
    void SetPaused(bool paused) { _paused.store(paused, std::memory_order_relaxed); }

  private:
    AudioMixer& _mixer;
    std::atomic<bool> _paused{false};
    float _gain = 1;
};

}  // namespace mj
