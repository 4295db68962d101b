/*
 * Makes one sample per call, from a phase kept in 0..1 or, for noise, from a xorshift state, and
 * smooths the jumps of saw and square around their edges.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace mj::sfx {

namespace {

// Softens the jump of a step edge so high notes do not alias harshly.
double PolyBlep(double phase, double step) {
    // Only samples within one step of the edge are corrected: the value climbs from -1 to 0 just
    // after it and from 0 towards 1 just before it.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Waveform ParseWaveform(const std::string& name) {
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "noise") return Waveform::Noise;
    throw std::invalid_argument("unknown wave: " + name);
}

// The added 1 keeps seed 0 from giving a zero state, which the xorshift in Noise could never
// leave.
Oscillator::Oscillator(Waveform wave, uint32_t seed) : _wave(wave), _noise(seed * 2654435761u + 1u) {}

float Oscillator::Noise() {
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    return float(double(_noise) / 2147483648.0 - 1.0);
}

float Oscillator::Next(double freq, double sampleRate) {
    if (_wave == Waveform::Noise) return Noise();
    // Half a cycle per sample is the highest pitch the rate can carry, so anything above is held
    // there.
    double step = std::fmin(freq / sampleRate, 0.5);
    double phase = _phase;
    _phase += step;
    _phase -= std::floor(_phase);
    switch (_wave) {
        case Waveform::Sine:
            return float(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Saw:
            return float(2.0 * phase - 1.0 - PolyBlep(phase, step));
        case Waveform::Square: {
            // The falling edge comes half a cycle after the rising one, so its correction uses a
            // shifted phase and the opposite sign.
            double half = phase + 0.5 - std::floor(phase + 0.5);
            return float((phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(half, step));
        }
        case Waveform::Triangle:
            // Runs from -1 up to 1 at mid-cycle and back; with no jump it needs no edge
            // correction.
            return float(1.0 - 4.0 * std::fabs(phase - 0.5));
        default:
            return 0.0f;
    }
}

}  // namespace mj::sfx
