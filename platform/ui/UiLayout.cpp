/*
 * Computes where UI nodes lie, first as rects in their canvas's units and then as a transform to
 * screen pixels. LocalRect recurses up to the nearest enabled canvas and resolves the rects on the
 * way back down. ToScreen gathers the ancestors below that canvas and multiplies their scalings
 * about their pivots, with the Look deciding whether rotation and the pressed scale join in.
 */
#include "UiLayout.h"

#include <vector>

#include "Button.h"
#include "Canvas.h"
#include "RectTransform.h"
#include "core/Node.h"
#include "core/Screen.h"

namespace mj::ui_layout {

namespace {

const Canvas* OwnCanvas(const Node& node) {
    const Canvas* canvas = node.GetComponent<Canvas>();
    return canvas && canvas->enabled ? canvas : nullptr;
}

float PressedScale(const Node& node) {
    const Button* button = node.GetComponent<Button>();
    return button ? button->LookScale() : 1.0f;
}

// Scales (and turns) the node's subtree about the node's pivot.
Affine2 AboutPivot(const Node& node, const Screen& screen, Look look) {
    Rect r = LocalRect(node, screen);
    Vec2 p = Pivot(node);
    Vec2 at{r.x + p.x * r.w, r.y + p.y * r.h};
    Vec3 s = node.LocalScale();
    bool drawn = look == Look::Drawn;
    float k = drawn ? PressedScale(node) : 1.0f;
    float degrees = drawn ? node.LocalRotation().z : 0.0f;
    // Read from the right: the pivot goes to the origin, the node is scaled and turned there, and
    // the pivot goes back, so it stays put.
    return Affine2::TRS(at, degrees, {s.x * k, s.y * k}) * Affine2::TRS(at * -1.0f, 0, {1, 1});
}

}  // namespace

const Canvas* CanvasOf(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (const Canvas* canvas = OwnCanvas(*n)) return canvas;
    return nullptr;
}

float CanvasScale(const Node& node, const Screen& screen) {
    const Canvas* canvas = CanvasOf(node);
    return canvas ? canvas->ScaleFactor(screen) : 1.0f;
}

Rect LocalRect(const Node& node, const Screen& screen) {
    if (const Canvas* canvas = OwnCanvas(node)) return canvas->CanvasRect(screen);
    Rect parent = node.Parent() ? LocalRect(*node.Parent(), screen)
                                : Rect{0, 0, float(screen.Width()), float(screen.Height())};
    const RectTransform* rect = node.GetComponent<RectTransform>();
    return rect ? rect->RectIn(parent) : parent;
}

Vec2 Pivot(const Node& node) {
    const RectTransform* rect = node.GetComponent<RectTransform>();
    return rect ? rect->pivot : Vec2{0.5f, 0.5f};
}

Affine2 ToScreen(const Node& node, const Screen& screen, Look look) {
    const Canvas* canvas = CanvasOf(node);
    const Node* top = canvas ? canvas->GetNode() : nullptr;
    std::vector<const Node*> chain;
    // The canvas node and a node without a parent stay out of the chain, so their own local scales
    // have no effect here.
    for (const Node* n = &node; n && n != top && n->Parent(); n = n->Parent()) chain.push_back(n);
    float s = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    Affine2 m = Affine2::TRS({}, 0, {s, s});
    // Outermost ancestor first, so that a point meets its own node's scaling before its
    // ancestors'.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * AboutPivot(**it, screen, look);
    return m;
}

Rect ScreenBounds(const Node& node, const Screen& screen) {
    Affine2 m = ToScreen(node, screen, Look::Layout);
    Rect r = LocalRect(node, screen);
    // Two opposite corners are enough because Look::Layout has no rotation. A negative scale may
    // swap them, which the min and abs below undo.
    Vec2 lo = m.Apply({r.x, r.y}), hi = m.Apply({r.xMax(), r.yMax()});
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

}  // namespace mj::ui_layout
