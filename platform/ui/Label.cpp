/*
 * Queues the label's text as one screen-space draw, centred on the node's rect and scaled and
 * turned with the drawn transform.
 */
#include "Label.h"

#include <cmath>

#include "UiLayout.h"
#include "core/Node.h"
#include "core/Services.h"

namespace mj {

void Label::Draw(RenderQueue& queue) const {
    const Screen* screen = Platform().screen;
    if (!screen || text.empty()) return;
    const Node& node = *GetNode();
    Rect rect = ui_layout::LocalRect(node, *screen);
    Affine2 m = ui_layout::ToScreen(node, *screen, ui_layout::Look::Drawn);
    Vec2 scale = m.Scale();
    DrawText draw;
    draw.space = RenderSpace::Screen;
    draw.text = text;
    draw.position = m.Apply(rect.Center());
    // The absolute values keep the box and the font size from going negative when a scale is
    // negative.
    draw.boxSize = {std::fabs(rect.w * scale.x), std::fabs(rect.h * scale.y)};
    draw.fontSize = fontSize * std::fabs(scale.y);
    draw.color = color;
    draw.align = alignment;
    draw.rotation = m.RotationDegrees();
    queue.Add(draw);
}

}  // namespace mj
