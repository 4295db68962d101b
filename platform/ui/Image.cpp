/*
 * Turns an image component into one screen-space quad. Draw takes the node's layout rect, shrinks
 * it to the sprite's aspect if asked, cuts it to the filled share and maps the result to pixels
 * with the drawn transform. The rect and its uv are cut together, so a partial fill reveals the
 * sprite instead of squashing it.
 */
#include "Image.h"

#include "Button.h"
#include "UiLayout.h"
#include "core/Node.h"
#include "core/RenderQueue.h"
#include "core/Services.h"

namespace mj {

Rect Image::Fitted(const Rect& rect, Vec2 pivot) const {
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || rect.h == 0) return rect;
    float aspect = sprite->width / sprite->height;
    Rect r = rect;
    // Shrinks towards the pivot, so the pivot stays where the layout put it.
    if (rect.w / rect.h > aspect) {
        r.w = rect.h * aspect;
        r.x += (rect.w - r.w) * pivot.x;
    } else {
        r.h = rect.w / aspect;
        r.y += (rect.h - r.h) * pivot.y;
    }
    return r;
}

Image::Part Image::Shown(const Rect& rect, Vec2 pivot) const {
    Part part{Fitted(rect, pivot), {0, 0, 1, 1}};
    float t = std::clamp(fillAmount, 0.0f, 1.0f);
    bool fromEnd = fillOrigin == FillOrigin::Right;
    if (fillMethod == FillMethod::Horizontal) {
        if (fromEnd) {
            // The shift needs the full width, so it comes before the width is cut: a fill of 0.25
            // on 100 units moves x by 75 and leaves 25.
            part.rect.x += part.rect.w * (1 - t);
            part.uv.x = 1 - t;
        }
        part.rect.w *= t;
        part.uv.w = t;
    } else {
        if (fromEnd) {
            part.rect.y += part.rect.h * (1 - t);
            part.uv.y = 1 - t;
        }
        part.rect.h *= t;
        part.uv.h = t;
    }
    return part;
}

Color Image::DrawColor() const {
    const Button* button = GetNode()->GetComponent<Button>();
    return button ? button->Tint(color) : color;
}

void Image::Draw(RenderQueue& queue) const {
    const Screen* screen = Platform().screen;
    Color shade = DrawColor();
    if (!screen || shade.a <= 0) return;
    const Node& node = *GetNode();
    Rect rect = ui_layout::LocalRect(node, *screen);
    Vec2 pivot = ui_layout::Pivot(node);
    Part part = Shown(rect, pivot);
    if (part.rect.w == 0 || part.rect.h == 0) return;

    Affine2 m = ui_layout::ToScreen(node, *screen, ui_layout::Look::Drawn);
    Vec2 at{rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h};
    Vec2 scale = m.Scale();
    DrawQuad quad;
    quad.space = RenderSpace::Screen;
    quad.sprite = sprite.get();
    quad.position = m.Apply(at);
    quad.size = {part.rect.w * scale.x, part.rect.h * scale.y};
    // The pivot is re-expressed relative to the cut part so the quad still turns about the
    // layout's pivot. It may lie outside 0..1: with a quarter filled from the right, a centre
    // pivot becomes -1.
    quad.pivot = {(at.x - part.rect.x) / part.rect.w, (at.y - part.rect.y) / part.rect.h};
    quad.rotation = m.RotationDegrees();
    quad.uv = part.uv;
    quad.color = shade;
    queue.Add(quad);
}

}  // namespace mj
