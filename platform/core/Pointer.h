#pragma once

#include "Math.h"

namespace mj {

// One pointer event in screen pixels (origin bottom-left, y up). Mouse and touch both become
// these; the backend keeps only the first finger down until it is lifted.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };  // Cancel: released without a click
    Kind kind = Kind::Down;
    Vec2 position{};
    Vec2 delta{};  // movement since the previous event of this pointer; the engine fills it in
    // A mouse hides nothing under it; a finger (and a script, which plays as one) hides what it holds.
    bool mouse = false;
};

}  // namespace mj
