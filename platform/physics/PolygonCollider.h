#pragma once

#include <vector>

#include "Collider.h"

namespace mj {

// A simple polygon in the node's local units.
class PolygonCollider : public Collider {
  public:
    std::vector<Vec2> points;

    Rect WorldBounds() const override;
    bool Contains(Vec2 world) const override;
    std::unique_ptr<Component> Clone() const override;

  private:
    std::vector<Vec2> WorldPoints() const;
};

}  // namespace mj
