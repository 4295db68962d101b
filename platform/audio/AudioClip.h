#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mj {

// Decoded sound: interleaved float samples in -1..1.
class AudioClip {
  public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t FrameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    float Seconds() const { return sampleRate > 0 ? float(FrameCount()) / float(sampleRate) : 0; }

    // Reads a PCM WAV file (8/16/24/32-bit integer or 32-bit float); throws std::runtime_error
    // with the path on a missing or malformed file.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
};

}  // namespace mj
