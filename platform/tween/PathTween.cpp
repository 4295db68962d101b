/*
 * Moves a node along straight lines or a smooth curve, with its speed set by the ease and not by
 * waypoint spacing. OnStart fixes the points and builds a table of running arc length; Apply turns
 * eased progress into a distance, and PointAt searches the table for the matching place on the
 * curve. Position, optional rotation and waypoint callbacks follow in that order. PointAt and the
 * steps after it need the table that OnStart fills.
 */
#include "PathTween.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"

namespace mj {

// A straight segment needs one sample. Curves take at least one, because the step count is a
// divisor and also spaces the waypoints in _lengths.
PathTween::PathTween(Node& node, std::vector<Vec3> waypoints, float duration, PathType type, PathMode mode,
                     int resolution, bool local)
    : _node(node),
      _waypoints(std::move(waypoints)),
      _type(type),
      _mode(mode),
      _steps(type == PathType::Linear ? 1 : std::max(resolution, 1)),
      _local(local) {
    SetDuration(duration);
    SetTarget(&node);
}

void PathTween::OnStart() {
    Vec3 start = _local ? _node.LocalPosition() : _node.Position();
    _points.assign(1, start);
    for (Vec3 p : _waypoints) {
        if (_mode == PathMode::TopDown2D) p.z = start.z;
        _points.push_back(p);
    }
    // One entry for the start plus _steps per segment, so waypoint i sits at index i * _steps; two
    // waypoints at resolution 10 give 21 entries.
    _lengths.assign(1, 0.0f);
    Vec3 previous = start;
    for (size_t segment = 0; segment + 1 < _points.size(); ++segment) {
        for (int k = 1; k <= _steps; ++k) {
            Vec3 p = CurvePoint(segment, float(k) / float(_steps));
            _lengths.push_back(_lengths.back() + mj::Distance(previous, p));
            previous = p;
        }
    }
}

Vec3 PathTween::CurvePoint(size_t segment, float u) const {
    Vec3 p1 = _points[segment], p2 = _points[segment + 1];
    if (_type == PathType::Linear) return Lerp(p1, p2, u);
    // The ends are extended by mirroring so the first and last segments stay straight-ish.
    Vec3 p0 = segment > 0 ? _points[segment - 1] : p1 + (p1 - p2);
    Vec3 p3 = segment + 2 < _points.size() ? _points[segment + 2] : p2 + (p2 - p1);
    float u2 = u * u, u3 = u2 * u;
    // At u 0 the sum is twice p1 and at u 1 twice p2, so halving it makes the curve pass through
    // both.
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

// Distances beyond the path, as an overshooting ease gives, hold at its ends.
Vec3 PathTween::PointAt(float distance) const {
    if (!(distance > 0)) return _points.front();
    if (distance >= Length()) return _points.back();
    // The checks above keep the distance inside the table, so sample + 1 exists. With lengths 0,
    // 3, 7 and distance 5, sample is 1 and f is 0.5.
    size_t sample =
        size_t(std::upper_bound(_lengths.begin(), _lengths.end(), distance) - _lengths.begin()) - 1;
    float span = _lengths[sample + 1] - _lengths[sample];
    float f = span > 0 ? (distance - _lengths[sample]) / span : 0;
    size_t steps = size_t(_steps);
    return CurvePoint(sample / steps, (float(sample % steps) + f) / float(_steps));
}

void PathTween::Apply(float eased, int loop) {
    float distance = eased * Length();
    Vec3 p = PointAt(distance);
    if (int step = IncrementOf(loop)) p = p + (_points.back() - _points.front()) * float(step);
    if (_local)
        _node.SetLocalPosition(p);
    else
        _node.SetPosition(p);
    if (_orient) Orient(distance, IsForwardLoop(loop));
    ReachWaypoints(distance, loop);
}

// Takes the direction from two points around the current one; at the ends, clamping leaves a
// one-sided pair.
void PathTween::Orient(float distance, bool forward) {
    float look = std::max(0.1f * Length() / float(_lengths.size()), 1e-4f);
    float behind = std::clamp(distance - look, 0.0f, Length()),
          ahead = std::clamp(distance + look, 0.0f, Length());
    Vec3 d = PointAt(ahead) - PointAt(behind);
    if (!forward) d = d * -1;
    // Without movement in x or y there is no angle to take, so the rotation stays.
    if (d.x == 0 && d.y == 0) return;
    Vec3 r = _local ? _node.LocalRotation() : _node.Rotation();
    // Stay next to the current angle so the rotation never jumps by a full turn.
    r.z += DeltaAngle(r.z, std::atan2(d.y, d.x) * RAD2DEG + _orientOffset);
    _local ? _node.SetLocalRotation(r) : _node.SetRotation(r);
}

void PathTween::ReachWaypoints(float distance, int loop) {
    if (!_onWaypoint) return;
    int last = int(_points.size()) - 1;
    bool forward = IsForwardLoop(loop);
    // OnLoopBegin resets _reachedLoop to -1, so a loop that begins again under the same number
    // reports afresh.
    if (loop != _reachedLoop) {
        _reachedLoop = loop;
        // A backward loop starts on the last waypoint, which the loop before has just reported.
        _reached = forward ? 0 : last;
        if (forward) _onWaypoint(0);
    }
    if (forward) {
        // One long frame can pass several waypoints, so they are reported one by one; a callback
        // may kill the tween, hence the check before each.
        while (IsAlive() && _reached < last && WaypointDistance(_reached + 1) <= distance)
            _onWaypoint(++_reached);
    } else {
        while (IsAlive() && _reached > 0 && WaypointDistance(_reached - 1) >= distance)
            _onWaypoint(--_reached);
    }
}

}  // namespace mj
