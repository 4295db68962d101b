/*
 * Resolves anchors, pivot, offset and size delta into a rect, and answers where the node lies on
 * the canvas or on screen. RectIn does the arithmetic for one parent rect, while the screen
 * queries hand the node to ui_layout, which calls RectIn back for each RectTransform on the way
 * down from the canvas.
 */
#include "RectTransform.h"

#include "UiLayout.h"
#include "core/Node.h"
#include "core/Services.h"

namespace mj {

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::Set(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    SetAnchor(anchor);
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 size{(anchorMax.x - anchorMin.x) * parent.w + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * parent.h + sizeDelta.y};
    // The anchor reference point slides between the anchors with the pivot.
    Vec2 reference{parent.x + parent.w * Lerp(anchorMin.x, anchorMax.x, pivot.x),
                   parent.y + parent.h * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    Vec2 at = reference + anchoredPosition;
    // Along x, a parent 1000 wide with anchors 0 and 1, a centre pivot, no offset and a size delta
    // of -100 gives width 900, reference 500 and a left edge at 50.
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect(const Screen& screen) const {
    return ui_layout::LocalRect(*GetNode(), screen);
}

Rect RectTransform::ScreenRect(const Screen& screen) const {
    return ui_layout::ScreenBounds(*GetNode(), screen);
}

Vec2 RectTransform::ScreenPosition(const Screen& screen) const {
    Affine2 m = ui_layout::ToScreen(*GetNode(), screen, ui_layout::Look::Layout);
    // Only ancestor scales can move this point, since a node scales about its own pivot.
    return m.Apply(PivotPoint(CanvasRect(screen)));
}

Rect RectTransform::CanvasRect() const {
    const Screen* screen = Platform().screen;
    return screen ? CanvasRect(*screen) : Rect{};
}

Rect RectTransform::ScreenRect() const {
    const Screen* screen = Platform().screen;
    return screen ? ScreenRect(*screen) : Rect{};
}

Vec2 RectTransform::ScreenPosition() const {
    const Screen* screen = Platform().screen;
    return screen ? ScreenPosition(*screen) : Vec2{};
}

}  // namespace mj
