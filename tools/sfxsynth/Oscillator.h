#pragma once

#include <cstdint>
#include <string>

namespace mj::sfx {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Throws std::invalid_argument for an unknown name.
Waveform ParseWaveform(const std::string& name);

// One band-limited-ish oscillator (polyBLEP edges on square and saw); noise is a seeded white noise.
class Oscillator {
  public:
    Oscillator(Waveform wave, uint32_t seed);

    // Advances one sample at the given frequency and returns a value in about -1..1.
    float Next(double freq, double sampleRate);

  private:
    float Noise();

    Waveform _wave;
    double _phase = 0;
    uint32_t _noise;
};

}  // namespace mj::sfx
