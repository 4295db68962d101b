#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mj {

// What the sound card was given: the stereo float frames SDL's disk driver wrote, and when each
// callback that filled them began.
struct DeviceRecord {
    struct Call {
        uint64_t counter;
        int frames;
    };
    double frequency = 1;  // performance counter ticks a second
    std::vector<Call> calls;
    std::vector<float> stereo;

    // Reads the driver's file and the callbacks' log (MJ_AUDIO_CALLBACK_LOG); throws on a bad file.
    static DeviceRecord Load(const std::string& audioFile, const std::string& callLog);

    // Seconds from the press to the start of the callback whose buffer holds the first sample of the
    // sound it set off, the first one not silent after the press; nothing when none comes within
    // `within` seconds.
    std::optional<double> Latency(uint64_t press, double within) const;
    // Whether the card was given silence for `seconds` before the press, so what follows is its sound.
    bool QuietBefore(uint64_t press, double seconds) const;

  private:
    // The first callback begun after the press, and the frame its buffer starts at in the file.
    std::pair<size_t, size_t> FirstCallAfter(uint64_t press) const;
};

}  // namespace mj
