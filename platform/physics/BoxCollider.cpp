/*
 * Turns the box into four world corners, on which both the bounds and the point test work.
 */
#include "BoxCollider.h"

#include "core/Node.h"

namespace mj {

std::array<Vec2, 4> BoxCollider::WorldCorners() const {
    Affine2 m = GetNode()->WorldMatrix();
    Vec2 h = size / 2;
    // The corners run around the edge, because PolygonContains joins neighbours; swapping two
    // would make a crossed shape.
    return {m.Apply(offset + Vec2{-h.x, -h.y}), m.Apply(offset + Vec2{h.x, -h.y}),
            m.Apply(offset + Vec2{h.x, h.y}), m.Apply(offset + Vec2{-h.x, h.y})};
}

Rect BoxCollider::WorldBounds() const {
    return BoundsOf(WorldCorners());
}

bool BoxCollider::Contains(Vec2 world) const {
    return PolygonContains(WorldCorners(), world);
}

// Trigger handlers are not copied, so the clone starts without listeners.
std::unique_ptr<Component> BoxCollider::Clone() const {
    auto copy = std::make_unique<BoxCollider>();
    copy->enabled = enabled;
    copy->isTrigger = isTrigger;
    copy->size = size;
    copy->offset = offset;
    return copy;
}

}  // namespace mj
