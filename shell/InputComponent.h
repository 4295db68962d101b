#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "core/Pointer.h"

namespace mj {

class Node;

// Turns presses, releases and drags on the full-screen touch surface into the game's touch events.
// The events are static: scene controllers subscribe in their constructors and drop the
// subscriptions in Dispose. ResetEvents() clears them all when a game is torn down.
class InputComponent {
  public:
    using Touch = Event<Node*, Vec3, Vec3>;
    using Tap = Event<>;
    using TouchEnd = Event<Vec3, Vec3>;
    using Drag = Event<Vec2, Vec3>;

    static Touch OnTouch;
    static Tap OnTap;
    static TouchEnd OnTouchEnd;
    static Drag OnDragging;
    static Event<> ResetIdleTimer;

    // Listens to the pointer events of the surface node.
    explicit InputComponent(Node& surface);
    ~InputComponent();

    void OnPress(const PointerEvent& e);
    void OnRelease(const PointerEvent& e);
    void OnDrag(const PointerEvent& e);
    void SetActive(bool value);
    Node& Surface() const { return *_surface; }

    static void ResetEvents();

  private:
    PointerEvent Track(PointerEvent::Kind kind, Vec2 at);

    Node* _surface;
    Vec2 _last{};
    Subscription _down, _up, _drag;
};

}  // namespace mj
