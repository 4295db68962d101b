#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"

namespace mj {

// Raw pointer events for a UI node, in screen pixels: the press on it, the drags while it is held
// and the release (wherever the pointer is then).
class PointerHandler : public Component {
  public:
    Event<Vec2> onPointerDown;
    Event<Vec2> onPointerUp;
    Event<Vec2> onDrag;

    PointerHandler() = default;
    PointerHandler(const PointerHandler& other) : Component(other) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PointerHandler>(*this); }
};

}  // namespace mj
