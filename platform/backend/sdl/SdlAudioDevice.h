#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mj {

class AudioRing;

// The sound card. The main loop mixes each frame (no mixing off the main thread, so the game's calls
// stay single-threaded) into a short ring that SDL's audio thread drains. The ring is topped up to
// the recent gap between frames plus a margin: a new sound waits behind little more than one frame
// of audio. On a busy machine the ring runs dry now and then; each time the margin grows, and it
// shrinks back slowly once frames come on time again. Without a sound card it stays closed.
class SdlAudioDevice {
  public:
    using Source = std::function<void(float* interleavedStereo, int frames)>;
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int DEVICE_FRAMES = 512;  // SDL's own buffer, about 12 ms
    // Over the frame gap: the card takes DEVICE_FRAMES at a time, plus room for a frame a little late.
    static constexpr int MARGIN_FRAMES = DEVICE_FRAMES + 256;
    static constexpr int MAX_MARGIN_FRAMES = 2560;
    static constexpr int MAX_FRAMES = 4410;  // what the ring can hold, 100 ms

    explicit SdlAudioDevice(Source source);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }
    void Pump();
    // Glides out and holds what is waiting; resuming glides back in.
    void SetPaused(bool paused);

  private:
    static void Callback(void* ring, uint8_t* stream, int bytes);
    int TargetFrames();
    void Report() const;

    Source _source;
    std::unique_ptr<AudioRing> _ring;
    uint32_t _device = 0;
    std::vector<float> _buffer;
    uint64_t _lastPump = 0;
    std::vector<int> _gaps;  // recent frame gaps in sample frames
    size_t _gapAt = 0;
    int _margin = MARGIN_FRAMES;
    int64_t _shortfallsSeen = 0;
    // What a new sound waited behind, for the figures printed when MJ_AUDIO_STATS is set.
    int64_t _pumps = 0;
    int64_t _waitSum = 0;
    int _waitMax = 0;
};

}  // namespace mj
