/*
 * Routes the surface's pointer events to the static events that scenes subscribe to. Each one
 * first passes through Track, which adds the movement since the last, and then reaches its
 * handler. All three handlers also raise ResetIdleTimer, so a child who is touching the screen
 * gets no hint. A press raises OnTouch only when it hits a physics object.
 */
#include "InputComponent.h"

#include "core/Camera.h"
#include "core/Node.h"
#include "core/Pointer.h"
#include "core/Services.h"
#include "physics/Physics2D.h"
#include "ui/PointerHandler.h"

namespace mj {

InputComponent::Touch InputComponent::OnTouch;
InputComponent::Tap InputComponent::OnTap;
InputComponent::TouchEnd InputComponent::OnTouchEnd;
InputComponent::Drag InputComponent::OnDragging;
Event<> InputComponent::ResetIdleTimer;

InputComponent::InputComponent(Node& surface) : _surface(&surface) {
    auto* handler = surface.GetComponent<PointerHandler>();
    if (!handler) handler = &surface.AddComponent<PointerHandler>();
    _down =
        handler->onPointerDown.Subscribe([this](Vec2 at) { OnPress(Track(PointerEvent::Kind::Down, at)); });
    _up = handler->onPointerUp.Subscribe([this](Vec2 at) { OnRelease(Track(PointerEvent::Kind::Up, at)); });
    _drag = handler->onDrag.Subscribe([this](Vec2 at) { OnDrag(Track(PointerEvent::Kind::Move, at)); });
}

InputComponent::~InputComponent() = default;

// The movement since the previous event of the pointer; nothing on a press.
PointerEvent InputComponent::Track(PointerEvent::Kind kind, Vec2 at) {
    // Down at (100, 200) gives (0, 0), a move to (110, 195) gives (10, -5), and a release at that
    // same point gives (0, 0) again.
    Vec2 delta = kind == PointerEvent::Kind::Down ? Vec2{} : at - _last;
    _last = at;
    return PointerEvent{kind, at, delta};
}

void InputComponent::OnPress(const PointerEvent& e) {
    // Goes first so that a visible hint hand is hidden and free before a scene reacts to the
    // touch.
    ResetIdleTimer.Invoke();
    OnTap.Invoke();
    // The depth equals POINTER_DEPTH in GameController, so hit tests and dragged parts use the
    // same plane.
    Vec3 world = Platform().camera->ScreenToWorld({e.position.x, e.position.y, 10});
    Node* hit = Platform().physics->HitTest(world.xy());
    if (hit) OnTouch.Invoke(hit, Vec3{e.position}, Vec3{e.delta});
}

void InputComponent::OnRelease(const PointerEvent& e) {
    ResetIdleTimer.Invoke();
    OnTouchEnd.Invoke(Vec3{e.position}, Vec3{e.delta});
}

void InputComponent::OnDrag(const PointerEvent& e) {
    OnDragging.Invoke(e.position, Vec3{e.delta});
    ResetIdleTimer.Invoke();
}

void InputComponent::SetActive(bool value) {
    _surface->SetActive(value);
}

void InputComponent::ResetEvents() {
    // Each static event needs its line here; one left out would keep its handlers after the game
    // is gone.
    OnTouch.Clear();
    OnTap.Clear();
    OnTouchEnd.Clear();
    OnDragging.Clear();
    ResetIdleTimer.Clear();
}

}  // namespace mj
