#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mj {

// The sound card, fed from the main loop (no audio thread of ours): each frame tops the device's
// queue up to a short buffer with freshly mixed stereo frames. Without a sound card it stays closed.
class SdlAudioDevice {
public:
    using Source = std::function<void(float* interleavedStereo, int frames)>;
    static constexpr int SAMPLE_RATE = 44100;

    explicit SdlAudioDevice(Source source);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }
    void Pump();
    void SetPaused(bool paused);

private:
    Source _source;
    uint32_t _device = 0;
    std::vector<float> _buffer;
};

}  // namespace mj
