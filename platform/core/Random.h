#pragma once

#include <cstdint>
#include <random>

namespace mj {

// Seeded random source, so headless runs repeat exactly.
class Random {
  public:
    explicit Random(uint32_t seed = 1) : _engine(seed) {}
    void Seed(uint32_t seed) { _engine.seed(seed); }
    // A real number in [a, b]; both ends can come up.
    float Range(float a, float b) {
        if (a == b) return a;
        uint32_t raw = _engine();
        double t = double(raw) / double(std::mt19937::max());
        return float(a + (b - a) * t);
    }
    // An integer in [a, b); b never comes up. Returns a when the range is empty.
    int Range(int a, int b) {
        if (b <= a) return a;
        std::uniform_int_distribution<int> d(a, b - 1);
        return d(_engine);
    }

  private:
    std::mt19937 _engine;
};

}  // namespace mj
