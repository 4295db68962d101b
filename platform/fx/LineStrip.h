#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace mj {

struct DrawMesh;

// A thick polyline with round joins and caps, e.g. the line a child draws with a finger.
class LineStrip : public ComponentOf<LineStrip> {
  public:
    static constexpr int ROUND_SEGMENTS = 12;  // triangles in each round join or cap

    std::vector<Vec3> points;
    float width = 0.1f;
    Color color{};
    int sortingOrder = 0;
    bool useWorldSpace = true;  // else points are in the node's local space

    void SetPoints(std::vector<Vec3> newPoints) { points = std::move(newPoints); }
    int PositionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int count) { points.resize(count > 0 ? count : 0); }
    void SetPosition(int index, Vec3 p);
    void AddPoint(Vec3 p) { points.push_back(p); }

    // The triangles Draw submits; empty without points.
    DrawMesh BuildMesh() const;
    void Draw(RenderQueue& queue) const override;

  private:
    void AddDisc(DrawMesh& mesh, Vec2 at) const;
    void AddSegment(DrawMesh& mesh, Vec2 a, Vec2 b) const;
};

}  // namespace mj
