/*
 * Moves a polygon from its node's local units into the world and tests it there, recomputing the
 * points on each call so that they follow the node and any edit.
 */
#include "PolygonCollider.h"

#include "core/Node.h"

namespace mj {

std::vector<Vec2> PolygonCollider::WorldPoints() const {
    Affine2 m = GetNode()->WorldMatrix();
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (Vec2 p : points) world.push_back(m.Apply(p));
    return world;
}

Rect PolygonCollider::WorldBounds() const {
    // There is nothing to bound, so the result is an empty rectangle at the node's origin.
    if (points.empty()) {
        Vec2 at = GetNode()->TransformPoint({});
        return {at.x, at.y, 0, 0};
    }
    return BoundsOf(WorldPoints());
}

bool PolygonCollider::Contains(Vec2 world) const {
    return points.size() >= 3 && PolygonContains(WorldPoints(), world);
}

std::unique_ptr<Component> PolygonCollider::Clone() const {
    auto copy = std::make_unique<PolygonCollider>();
    copy->enabled = enabled;
    copy->isTrigger = isTrigger;
    copy->points = points;
    return copy;
}

}  // namespace mj
