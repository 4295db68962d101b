#pragma once

#include <span>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"

namespace mj {

class Node;

// A shape for touches and triggers. Events receive the other collider's node.
class Collider : public Component {
  public:
    bool isTrigger = false;
    Event<Node&> onTriggerEnter;
    Event<Node&> onTriggerExit;

    // Axis-aligned box around the shape under the node's world matrix.
    virtual Rect WorldBounds() const = 0;
    // Exact test against the (rotated, scaled) shape.
    virtual bool Contains(Vec2 world) const = 0;

  protected:
    static Rect BoundsOf(std::span<const Vec2> worldPoints);
    // Even-odd rule, so any simple polygon works.
    static bool PolygonContains(std::span<const Vec2> worldPoints, Vec2 p);
};

}  // namespace mj
