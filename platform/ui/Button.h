#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"

namespace mj {

// A tappable control. The UiSystem presses and releases it; a click is a press and a release both
// on this button while it is interactable.
class Button : public Component {
  public:
    static constexpr float PRESSED_SCALE = 0.92f;
    static constexpr float PRESSED_SHADE = 0.8f;
    static constexpr float DISABLED_ALPHA = 0.5f;

    Event<> onClick;
    bool interactable = true;

    Button() = default;
    Button(const Button& other) : Component(other), interactable(other.interactable) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    // Held down by the pointer and the pointer is over it.
    bool IsPressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }

    // The look drawing applies on top of the node's own scale and the image colour.
    float LookScale() const { return ShowsPressed() ? PRESSED_SCALE : 1.0f; }
    Color Tint(Color color) const;

  private:
    bool ShowsPressed() const { return enabled && interactable && _pressed; }

    bool _pressed = false;
};

}  // namespace mj
