#pragma once

#include "core/Math.h"
#include "core/Pointer.h"

namespace mj {

class Button;
class Node;
class PointerHandler;
class Scene;
class Screen;

// Routes pointer events to the UI. A press goes to the topmost raycast target under it and that
// node keeps the gesture (drags and the release) until the pointer is lifted or cancelled.
class UiSystem {
  public:
    UiSystem(Scene& scene, const Screen& screen) : _scene(&scene), _screen(&screen) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Whether the UI took the event (a press on a target, or any event of a gesture it holds).
    bool HandlePointer(const PointerEvent& event);
    // The node of the image drawn last among the active raycast targets under the point, inside
    // a canvas; null when there is none.
    Node* RaycastTarget(Vec2 screen) const;
    // The node holding the current gesture, or null.
    Node* PressedNode() const { return _pressed; }
    // Whether the last press came from a mouse rather than a finger.
    bool PressedByMouse() const { return _pressedByMouse; }

  private:
    bool Press(Vec2 at);
    void Drag(Vec2 at);
    void Release(Vec2 at, bool mayClick);
    bool OverPressedButton(Vec2 at) const;

    Scene* _scene;
    const Screen* _screen;
    Node* _pressed = nullptr;
    Button* _button = nullptr;
    PointerHandler* _handler = nullptr;
    bool _pressedByMouse = false;
};

}  // namespace mj
