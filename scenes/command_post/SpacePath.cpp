/*
 * Keeps the course in the points of one LineStrip whose last slot is the free end, so joining a
 * dot, dragging and letting go all edit the tail of that list.
 */
#include "SpacePath.h"

#include "content/Require.h"
#include "core/Node.h"
#include "fx/LineStrip.h"

namespace mj {

namespace {
Vec3 Flat(Vec2 p) {
    return {p.x, p.y, 0};
}
}  // namespace

SpacePath::SpacePath(Node& line) : node(&line), _lineRenderer(&RequireComponent<LineStrip>(line)) {}

void SpacePath::SetInitPosition(Vec2 position) {
    _lineRenderer->SetPoints({Flat(position), Flat(position)});
}

void SpacePath::AddNewPoint(Vec2 position) {
    // Needs a point already there, or count - 2 would be negative. With A joined and the free end
    // at F, joining B raises the count from 2 to 3: slot 1 changes from F to B, and slot 2 starts
    // on B as the new free end.
    int count = _lineRenderer->PositionCount() + 1;
    _lineRenderer->SetPositionCount(count);
    _lineRenderer->SetPosition(count - 2, Flat(position));
    _lineRenderer->SetPosition(count - 1, Flat(position));
}

void SpacePath::SetLastPointPosition(Vec2 position) {
    int count = _lineRenderer->PositionCount();
    if (count > 0) _lineRenderer->SetPosition(count - 1, Flat(position));
}

void SpacePath::ReturnLastPoint() {
    int count = _lineRenderer->PositionCount();
    if (count >= 2) _lineRenderer->SetPosition(count - 1, _lineRenderer->points[size_t(count - 2)]);
}

int SpacePath::PointCount() const {
    return _lineRenderer->PositionCount();
}

Vec2 SpacePath::Point(int index) const {
    return _lineRenderer->points.at(size_t(index)).xy();
}

}  // namespace mj
