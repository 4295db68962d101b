#pragma once

#include "core/Math.h"

namespace mj {

class LineStrip;
class Node;

// The course the child draws: the joined dots in order, then one more point, the free end.
// Points are world positions with z = 0.
class SpacePath {
  public:
    explicit SpacePath(Node& line);

    // The line is one point on position: two points, both there.
    void SetInitPosition(Vec2 position);
    // Joins position: it takes the free end's place and a new free end follows it.
    void AddNewPoint(Vec2 position);
    void SetLastPointPosition(Vec2 position);
    // The free end back onto the last joined point.
    void ReturnLastPoint();

    int PointCount() const;
    Vec2 Point(int index) const;

    Node* const node;

  private:
    LineStrip* const _lineRenderer;
};

}  // namespace mj
