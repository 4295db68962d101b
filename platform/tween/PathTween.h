#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Tween.h"
#include "core/Math.h"

namespace mj {

class Node;

enum class PathType { Linear, CatmullRom };
// TopDown2D moves only x and y (the node keeps its z); Full3D follows the waypoints' z too.
enum class PathMode { Full3D, TopDown2D };

// Moves a node through waypoints at constant speed along the curve. Waypoint 0 is where the node
// is when the tween starts; the curve passes through every waypoint and ends exactly on the last.
class PathTween : public Tween {
  public:
    PathTween(Node& node, std::vector<Vec3> waypoints, float duration, PathType type, PathMode mode,
              int resolution, bool local);

    // Fires with 0 at the start of each forward loop, then 1..n as each waypoint is passed;
    // on the way back of a yoyo it fires n-1 down to 0.
    void OnWaypointChange(std::function<void(int)> f) { _onWaypoint = std::move(f); }
    float Length() const { return _lengths.empty() ? 0 : _lengths.back(); }
    // Turns the node's z rotation along the direction of travel; offset for art not drawn facing +x.
    void SetOrientToPath(bool on, float offsetDegrees) {
        _orient = on;
        _orientOffset = offsetDegrees;
    }

  protected:
    void OnStart() override;
    std::optional<float> Distance() const override { return Length(); }
    void Apply(float eased, int loop) override;
    void OnLoopBegin(int) override { _reachedLoop = -1; }

  private:
    Vec3 CurvePoint(size_t segment, float u) const;
    Vec3 PointAt(float distance) const;
    float WaypointDistance(int index) const { return _lengths[size_t(index) * size_t(_steps)]; }
    void ReachWaypoints(float distance, int loop);
    void Orient(float distance, bool forward);

    Node& _node;
    std::vector<Vec3> _waypoints;
    PathType _type;
    PathMode _mode;
    int _steps;
    bool _local;
    bool _orient = false;
    float _orientOffset = 0;
    std::function<void(int)> _onWaypoint;

    std::vector<Vec3> _points;    // start, then the waypoints
    std::vector<float> _lengths;  // arc length at each sample
    int _reachedLoop = -1, _reached = 0;
};

}  // namespace mj
