#pragma once

#include <cstdint>
#include <optional>

#include "core/Pointer.h"

namespace mj {

// One finger at a time: the first pointer down owns the gesture until it is lifted; presses,
// moves and lifts of any other pointer are dropped. The mouse counts as one more pointer.
class PointerFilter {
  public:
    static constexpr int64_t MOUSE = -1;

    std::optional<PointerEvent> Filter(int64_t pointerId, PointerEvent::Kind kind, Vec2 position);
    // The gesture ends without a click (focus lost, app sent to the background).
    std::optional<PointerEvent> Cancel();
    bool IsPressed() const { return _owner.has_value(); }

  private:
    std::optional<int64_t> _owner;
    Vec2 _last{};
};

}  // namespace mj
