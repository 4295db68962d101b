#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace mj {

class Screen;

// Places a UI node inside its parent's rect. The node's local position is not used; its local
// scale scales it about the pivot and its z rotation turns it about the pivot when drawn.
class RectTransform : public ComponentOf<RectTransform> {
  public:
    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rect
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of this rect
    Vec2 anchoredPosition{};   // canvas units from the anchor reference point to the pivot
    Vec2 sizeDelta{100, 100};  // canvas units added to the anchored share of the parent size

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void SetAnchor(Vec2 point) { SetAnchors(point, point); }
    // Fills the parent rect exactly.
    void Stretch();
    // Anchored at one point of the parent with a fixed size.
    void Set(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});

    // The rect this transform gives inside a parent rect (same units as the parent).
    Rect RectIn(const Rect& parent) const;
    // Where the pivot point of a rect lies.
    Vec2 PivotPoint(const Rect& rect) const { return {rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h}; }

    // Own rect in canvas units, before this node's scale and rotation.
    Rect CanvasRect(const Screen& screen) const;
    // Pixels, y up, with the local scales of this node and its UI ancestors about their pivots.
    Rect ScreenRect(const Screen& screen) const;
    Vec2 ScreenPosition(const Screen& screen) const;

    // The same on Platform().screen; empty without a screen.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    Vec2 ScreenPosition() const;
};

}  // namespace mj
