#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace mj {

// Stereo frames mixed on the main thread and played from the sound card's thread. Both sides take
// the lock only to copy. When the card asks for more than there is, what is left glides to silence
// rather than stopping dead, and the shortfall is counted; pausing and resuming glide the same way.
class AudioRing {
  public:
    static constexpr int GLIDE_FRAMES = 220;

    explicit AudioRing(int capacityFrames);

    int Level() const;  // frames waiting
    int Capacity() const { return int(_frames.size() / 2); }
    // Takes as many frames as fit; returns how many.
    int Write(const float* stereo, int frames);
    // Fills the card's buffer (sound card thread).
    void Read(float* stereo, int frames);
    void SetPaused(bool paused);

    int64_t Underruns() const;      // times it ran dry while playing; a long stall counts once
    int64_t MissingFrames() const;  // frames those reads lacked

  private:
    void Glide(float* stereo, int frames);

    mutable std::mutex _lock;
    std::vector<float> _frames;
    int _read = 0;
    int _level = 0;
    bool _paused = false;
    float _gain = 1;          // pause glide
    float _last[2] = {0, 0};  // the last frame played, for a glide out when the ring runs dry
    float _dry = 0;           // how far the dry glide has gone: 1 means silent
    bool _started = false;    // an empty ring before the first write is no shortfall
    bool _dryLast = false;    // the last read came up short
    int64_t _underruns = 0;
    int64_t _missing = 0;
};

}  // namespace mj
