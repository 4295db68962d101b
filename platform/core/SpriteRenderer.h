#pragma once

#include "Component.h"
#include "Math.h"
#include "Sprite.h"

namespace mj {

// Draws a sprite at its node, tinted by colour, ordered by sortingOrder (higher on top).
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
  public:
    SpriteRef sprite;
    Color color{};
    int sortingOrder = 0;
    bool flipX = false, flipY = false;

    void Draw(RenderQueue& queue) const override;
    // The sprite's rectangle in world units, axis-aligned around the node's rotation.
    Rect WorldBounds() const;
};

}  // namespace mj
