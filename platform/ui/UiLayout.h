#pragma once

#include "core/Math.h"

namespace mj {

class Canvas;
class Node;
class Screen;

// Layout of UI nodes: works for any node under a canvas, with or without a RectTransform
// (a node without one fills its parent's rect and pivots at its centre).
namespace ui_layout {

// What ToScreen includes: the layout (local scales only, used for hits) or also what drawing adds
// (z rotations and the pressed look of buttons).
enum class Look { Layout, Drawn };

// The nearest enabled canvas on this node or above it; null outside any canvas.
const Canvas* CanvasOf(const Node& node);
// Screen pixels per canvas unit for this node (1 outside a canvas).
float CanvasScale(const Node& node, const Screen& screen);
// The node's own rect in canvas units (screen pixels outside a canvas).
Rect LocalRect(const Node& node, const Screen& screen);
// 0..1 of the node's rect.
Vec2 Pivot(const Node& node);
// From the node's canvas units to screen pixels, through the scales (and for drawing, the
// rotations) of the node and its ancestors below the canvas, each about its own pivot.
Affine2 ToScreen(const Node& node, const Screen& screen, Look look);
// The node's rect in screen pixels, axis-aligned.
Rect ScreenBounds(const Node& node, const Screen& screen);

}  // namespace ui_layout
}  // namespace mj
