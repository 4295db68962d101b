/*
 * Finds the UI node under a pointer and carries one gesture on it from press to release. Press
 * stores the hit node with the nearest button and pointer handler at or above it, and Drag and
 * Release work with those stored pointers wherever the pointer has moved. RaycastTarget walks the
 * tree again when the button's look or a click depends on the pointer still being over it.
 */
#include "UiSystem.h"

#include "Button.h"
#include "Canvas.h"
#include "Image.h"
#include "PointerHandler.h"
#include "UiLayout.h"
#include "core/Node.h"
#include "core/Scene.h"

namespace mj {

namespace {

// The nearest enabled component of this kind at the node or above it, within its canvas.
template <class T>
T* NearestUp(Node& node) {
    for (Node* n = &node; n; n = n->Parent()) {
        T* found = n->GetComponent<T>();
        if (found && found->enabled) return found;
        // The canvas node itself is searched before the walk stops there, and a disabled canvas
        // stops it too.
        if (n->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool HitsImage(const Node& node, const Screen& screen, Vec2 at) {
    for (const auto& c : node.Components()) {
        const auto* image = dynamic_cast<const Image*>(c.get());
        if (image && image->enabled && image->raycastTarget &&
            ui_layout::ScreenBounds(node, screen).Contains(at))
            return true;
    }
    return false;
}

}  // namespace

Node* UiSystem::RaycastTarget(Vec2 screen) const {
    Node* hit = nullptr;
    // Tree order is drawing order, so the last hit is the one on top.
    _scene->Root().Visit([&](Node& node) {
        if (!node.ActiveSelf()) return false;
        if (HitsImage(node, *_screen, screen) && ui_layout::CanvasOf(node)) hit = &node;
        return true;
    });
    return hit;
}

bool UiSystem::HandlePointer(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            _pressedByMouse = event.mouse;
            // A second press during a gesture ends the first one without a click.
            if (_pressed) Release(event.position, false);
            return Press(event.position);
        case PointerEvent::Kind::Move:
            if (!_pressed) return false;
            Drag(event.position);
            return true;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (!_pressed) return false;
            Release(event.position, event.kind == PointerEvent::Kind::Up);
            return true;
    }
    return false;
}

bool UiSystem::Press(Vec2 at) {
    _pressed = RaycastTarget(at);
    if (!_pressed) return false;
    _button = NearestUp<Button>(*_pressed);
    _handler = NearestUp<PointerHandler>(*_pressed);
    if (_button) _button->SetPressed(_button->interactable);
    if (_handler) _handler->onPointerDown.Invoke(at);
    return true;
}

void UiSystem::Drag(Vec2 at) {
    if (_button) _button->SetPressed(_button->interactable && OverPressedButton(at));
    if (_handler) _handler->onDrag.Invoke(at);
}

void UiSystem::Release(Vec2 at, bool mayClick) {
    Button* button = _button;
    PointerHandler* handler = _handler;
    // Worked out first, because OverPressedButton compares with _button, which is cleared next.
    // Clearing before the events run means their listeners find no gesture in progress.
    bool click = mayClick && button && button->enabled && button->interactable && OverPressedButton(at);
    _pressed = nullptr;
    _button = nullptr;
    _handler = nullptr;
    if (button) button->SetPressed(false);
    if (handler) handler->onPointerUp.Invoke(at);
    if (click) button->onClick.Invoke();
}

bool UiSystem::OverPressedButton(Vec2 at) const {
    Node* over = RaycastTarget(at);
    // Comparing buttons rather than nodes lets the pointer move between images of one button.
    // Callers check that _button is set, as two nulls would match.
    return over && NearestUp<Button>(*over) == _button;
}

}  // namespace mj
