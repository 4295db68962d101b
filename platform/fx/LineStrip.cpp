/*
 * Builds a thick polyline as triangles in one mesh: a rectangle between neighbouring points and a
 * disc on each point. Points are brought into world space first, so the width is in world units
 * whatever the node's scale.
 */
#include "LineStrip.h"

#include <cmath>

#include "core/Node.h"
#include "core/RenderQueue.h"

namespace mj {

// An index outside the list is ignored; the list does not grow here.
void LineStrip::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < PositionCount()) points[index] = p;
}

DrawMesh LineStrip::BuildMesh() const {
    DrawMesh mesh;
    mesh.sortingOrder = sortingOrder;
    if (points.empty() || width <= 0) return mesh;
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (Vec3 p : points) world.push_back(useWorldSpace ? p.xy() : GetNode()->TransformPoint(p.xy()));
    for (size_t i = 0; i + 1 < world.size(); ++i) AddSegment(mesh, world[i], world[i + 1]);
    // A disc on every point makes both the joins and the two ends round.
    for (Vec2 p : world) AddDisc(mesh, p);
    return mesh;
}

void LineStrip::Draw(RenderQueue& queue) const {
    if (!enabled || points.empty()) return;
    queue.Add(BuildMesh());
}

void LineStrip::AddSegment(DrawMesh& mesh, Vec2 a, Vec2 b) const {
    Vec2 d = b - a;
    float length = d.Length();
    if (length <= 0) return;  // the disc already covers it
    // Turning d a quarter left keeps its length, so the factor leaves half the width: d = (3, 4)
    // with width 2 gives (-4, 3) * 0.2 = (-0.8, 0.6), of length 1.
    Vec2 side = Vec2{-d.y, d.x} * (width / 2 / length);
    int base = static_cast<int>(mesh.vertices.size());
    for (Vec2 p : {a + side, a - side, b - side, b + side}) mesh.vertices.push_back({p, color, {}});
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

void LineStrip::AddDisc(DrawMesh& mesh, Vec2 at) const {
    int center = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({at, color, {}});
    float radius = width / 2;
    for (int k = 0; k < ROUND_SEGMENTS; ++k) {
        float angle = 2 * PI * float(k) / ROUND_SEGMENTS;
        mesh.vertices.push_back({at + Vec2{std::cos(angle), std::sin(angle)} * radius, color, {}});
    }
    for (int k = 0; k < ROUND_SEGMENTS; ++k) {
        mesh.indices.push_back(center);
        mesh.indices.push_back(center + 1 + k);
        // The remainder closes the circle: for k = 11 the triangle joins center + 12 to center +
        // 1.
        mesh.indices.push_back(center + 1 + (k + 1) % ROUND_SEGMENTS);
    }
}

}  // namespace mj
