#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mj {

// A 16-bit PCM sample as the mixer reads it, in -1..1.
inline float Pcm16ToFloat(int16_t v) {
    return float(v) / 32768.f;
}

// The nearest 16-bit sample to a value in -1..1 (halves round up); beyond full scale clamps, NaN is 0.
int16_t Pcm16FromFullScale(double v);

// Decoded sound, interleaved. Clips read from files keep 16-bit PCM, half the memory of floats;
// a clip made in code may hold floats in -1..1 instead. A clip fills one of the two.
class AudioClip {
  public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> pcm;
    std::vector<float> samples;  // read only while pcm is empty

    size_t SampleCount() const { return pcm.empty() ? samples.size() : pcm.size(); }
    float Sample(size_t i) const { return pcm.empty() ? samples[i] : Pcm16ToFloat(pcm[i]); }
    size_t FrameCount() const { return channels > 0 ? SampleCount() / size_t(channels) : 0; }
    float Seconds() const { return sampleRate > 0 ? float(FrameCount()) / float(sampleRate) : 0; }
    // Every sample as a float, for tools that examine a whole clip.
    std::vector<float> Floats() const;

    // Reads a PCM WAV file (8/16/24/32-bit integer or 32-bit float) into 16-bit PCM; throws
    // std::runtime_error with the path on a missing or malformed file.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
};

}  // namespace mj
