#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace mj {

// Streams 16-bit stereo PCM to a WAV file; the header's sizes are filled in on Close (or destruction).
class WavWriter {
  public:
    // Throws std::runtime_error naming the path when the file cannot be created.
    explicit WavWriter(const std::string& path, int sampleRate = 44100);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Samples outside -1..1 are clamped.
    void Append(const float* interleavedStereo, int frames);
    void Close();

    bool IsOpen() const { return _out.is_open(); }
    size_t FramesWritten() const { return _frames; }

  private:
    void WriteHeader(size_t dataBytes);

    std::string _path;
    int _sampleRate;
    std::ofstream _out;
    size_t _frames = 0;
};

}  // namespace mj
