#pragma once

#include <array>

#include "Collider.h"

namespace mj {

// A rectangle of `size` centred on `offset`, in the node's local units.
class BoxCollider : public Collider {
  public:
    Vec2 size{1, 1};
    Vec2 offset{};

    Rect WorldBounds() const override;
    bool Contains(Vec2 world) const override;
    std::unique_ptr<Component> Clone() const override;

  private:
    std::array<Vec2, 4> WorldCorners() const;
};

}  // namespace mj
