#pragma once

#include <vector>

namespace mj::sfx {

// Pitch offset over time as straight lines between points, in semitones (so slides sound even).
class PitchCurve {
  public:
    struct Point {
        double time = 0;
        double semitones = 0;
    };

    void Add(double time, double semitones);
    bool Empty() const { return _points.empty(); }
    double Semitones(double t) const;

  private:
    std::vector<Point> _points;
};

}  // namespace mj::sfx
