/*
 * Computes bounds and point tests on plain point lists for the collider shapes.
 */
#include "Collider.h"

namespace mj {

Rect Collider::BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider::PolygonContains(std::span<const Vec2> points, Vec2 p) {
    bool inside = false;
    // Starting j at the last point includes the closing edge; with no points the loop never runs.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        // A horizontal edge fails the first test, so the division never sees zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace mj
