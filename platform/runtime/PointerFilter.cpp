/*
 * Gates events on one stored owner: a press claims it, a lift or cancel frees it, and what comes
 * from another pointer yields nothing.
 */
#include "PointerFilter.h"

namespace mj {

std::optional<PointerEvent> PointerFilter::Filter(int64_t pointerId, PointerEvent::Kind kind, Vec2 position) {
    using K = PointerEvent::Kind;
    if (kind == K::Down) {
        if (_owner) return std::nullopt;
        _owner = pointerId;
    } else if (!_owner || *_owner != pointerId) {
        return std::nullopt;
    }
    // Read before a lift clears the owner, as an empty optional must not be dereferenced.
    bool mouse = *_owner == MOUSE;
    if (kind == K::Up || kind == K::Cancel) _owner.reset();
    _last = position;
    return PointerEvent{kind, position, {}, mouse};
}

// Reports the last accepted position, having none of its own.
std::optional<PointerEvent> PointerFilter::Cancel() {
    if (!_owner) return std::nullopt;
    bool mouse = *_owner == MOUSE;
    _owner.reset();
    return PointerEvent{PointerEvent::Kind::Cancel, _last, {}, mouse};
}

}  // namespace mj
