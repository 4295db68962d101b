#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mj {

class AudioMixer;
class AudioDeviceFeed;

// The sound card. SDL's audio callback mixes the voices itself (AudioMixer::MixOnDevice), so a new
// sound waits only for the card's next buffer and a late frame can not starve the card. The game
// thread only queues calls; Pump, once a frame, sends the settings and takes the mixing side's
// answers. Without a sound card it stays closed and Pump mixes each frame's share and drops it, so
// sounds still end. MJ_AUDIO_STATS prints, at the end, how the callbacks kept time.
class SdlAudioDevice {
  public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int DEVICE_FRAMES = 512;  // SDL's own buffer, about 12 ms

    explicit SdlAudioDevice(AudioMixer& mixer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }
    void Pump();
    // Glides out and holds every voice where it is; resuming glides back in.
    void SetPaused(bool paused);

  private:
    struct Call {
        uint64_t counter;  // SDL_GetPerformanceCounter when the callback began
        int frames;
    };

    static void Callback(void* device, uint8_t* stream, int bytes);
    void Fill(float* interleavedStereo, int frames);
    void MixOffline();
    void Report() const;
    void WriteCalls() const;

    AudioMixer& _mixer;
    std::unique_ptr<AudioDeviceFeed> _feed;
    uint32_t _device = 0;
    // Kept by the callback, read once the device is closed.
    int64_t _callbacks = 0;
    int64_t _late = 0;         // mixing took longer than the sound it made: the card would run dry
    int64_t _stalls = 0;       // the card's thread came over two buffers late (the system held it)
    uint64_t _longest = 0;     // mix
    uint64_t _longestGap = 0;  // between the starts of two callbacks
    uint64_t _lastCall = 0;
    // Every callback's start, for tools/tapsound (MJ_AUDIO_CALLBACK_LOG=FILE); room is made up front.
    std::string _callLog;
    std::vector<Call> _calls;
    // With no card.
    std::vector<float> _buffer;
    uint64_t _lastPump = 0;
};

}  // namespace mj
