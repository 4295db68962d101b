/*
 * Keeps points sorted by time as they are added, so a lookup can walk them in order, interpolate
 * between neighbours and hold the end values outside them.
 */
#include "PitchCurve.h"

#include <algorithm>

namespace mj::sfx {

void PitchCurve::Add(double time, double semitones) {
    Point point{time, semitones};
    // A point goes after others of equal time, so two at one time make a jump to the one added
    // later.
    auto at = std::upper_bound(_points.begin(), _points.end(), point,
                               [](const Point& a, const Point& b) { return a.time < b.time; });
    _points.insert(at, point);
}

double PitchCurve::Semitones(double t) const {
    if (_points.empty()) return 0;
    if (t <= _points.front().time) return _points.front().semitones;
    for (size_t i = 1; i < _points.size(); ++i) {
        const Point& a = _points[i - 1];
        const Point& b = _points[i];
        // Here t is at least a.time, so t < b.time also rules out a division by zero.
        if (t < b.time) return a.semitones + (b.semitones - a.semitones) * (t - a.time) / (b.time - a.time);
    }
    return _points.back().semitones;
}

}  // namespace mj::sfx
