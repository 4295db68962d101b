#pragma once

namespace mj::sfx {

enum class FilterType { LowPass, HighPass, BandPass };

// Second-order filter (the usual audio-cookbook shapes) in direct form I.
class Biquad {
  public:
    void Set(FilterType type, double freq, double q, double sampleRate);
    // Coefficients already divided by a0.
    void SetCoefficients(double b0, double b1, double b2, double a1, double a2);
    float Process(float x);

  private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace mj::sfx
