/*
 * Turns a sprite and its node's world matrix into a quad for the render queue or an axis-aligned
 * box; without a sprite, no quad is added.
 */
#include "SpriteRenderer.h"

#include "Node.h"
#include "RenderQueue.h"

namespace mj {

void SpriteRenderer::Draw(RenderQueue& queue) const {
    if (!sprite) return;
    const Node& n = *GetNode();
    Affine2 m = n.WorldMatrix();
    Vec2 s = m.Scale();
    DrawQuad q;
    q.sprite = sprite.get();
    q.position = {m.tx, m.ty};
    // A flip is passed on as a negative size: a sprite 2 wide at scale 1.5 with flipX gets width
    // -3.
    q.size = {sprite->width * s.x * (flipX ? -1.f : 1.f), sprite->height * s.y * (flipY ? -1.f : 1.f)};
    q.pivot = sprite->pivot;
    q.rotation = m.RotationDegrees();
    q.color = color;
    q.sortingOrder = sortingOrder;
    queue.Add(q);
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    Affine2 m = GetNode()->WorldMatrix();
    // Corners are measured from the pivot: width 2 with pivot 0.25 spans x from -0.5 to 1.5 before
    // the matrix is applied.
    float x0 = -sprite->pivot.x * sprite->width, y0 = -sprite->pivot.y * sprite->height;
    Vec2 corners[4] = {{x0, y0},
                       {x0 + sprite->width, y0},
                       {x0, y0 + sprite->height},
                       {x0 + sprite->width, y0 + sprite->height}};
    Vec2 lo = m.Apply(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = m.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace mj
