/*
 * Turns a filter type, frequency and q into coefficients and runs samples through them one at a
 * time. Setting coefficients leaves the history alone, so a filter can be retuned between samples.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mj::sfx {

void Biquad::Set(FilterType type, double freq, double q, double sampleRate) {
    // Keeps the frequency below half the sample rate: at 48000 the top is 21600.
    double f = std::clamp(freq, 10.0, sampleRate * 0.45);
    double w = 2.0 * std::numbers::pi * f / sampleRate;
    double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double cosw = std::cos(w);
    double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
        case FilterType::LowPass:
            b0 = (1.0 - cosw) / 2.0, b1 = 1.0 - cosw, b2 = b0;
            break;
        case FilterType::HighPass:
            b0 = (1.0 + cosw) / 2.0, b1 = -(1.0 + cosw), b2 = b0;
            break;
        case FilterType::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    SetCoefficients(b0 / a0, b1 / a0, b2 / a0, -2.0 * cosw / a0, (1.0 - alpha) / a0);
}

void Biquad::SetCoefficients(double b0, double b1, double b2, double a1, double a2) {
    _b0 = b0, _b1 = b1, _b2 = b2, _a1 = a1, _a2 = a2;
}

float Biquad::Process(float x) {
    double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older value must move on first, or both slots would hold the newest sample.
    _x2 = _x1, _x1 = x;
    _y2 = _y1, _y1 = y;
    return float(y);
}

}  // namespace mj::sfx
