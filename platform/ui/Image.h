#pragma once

#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Sprite.h"

namespace mj {

enum class FillMethod : uint8_t { Horizontal, Vertical };
// Where the filled part starts.
enum class FillOrigin : uint8_t { Left, Right, Bottom = Left, Top = Right };

// A sprite (or a plain colour rectangle without one) filling its node's UI rect. Images that are
// raycast targets take presses, even fully transparent ones.
class Image : public ComponentOf<Image> {
  public:
    SpriteRef sprite;
    Color color{};
    bool raycastTarget = true;
    bool preserveAspect = false;
    float fillAmount = 1;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;

    struct Part {
        Rect rect;  // same units as the rect it was cut from
        Rect uv;    // 0..1 of the sprite, from its lower-left corner
    };
    // The part of rect this image covers, after keeping the sprite's aspect and filling.
    Part Shown(const Rect& rect, Vec2 pivot) const;
    // The colour with the look of a button on the same node.
    Color DrawColor() const;

    void Draw(RenderQueue& queue) const override;

  private:
    Rect Fitted(const Rect& rect, Vec2 pivot) const;
};

}  // namespace mj
