#pragma once

#include "runtime/Engine.h"

namespace mj {

// How opaque the fade's cover over the game is now: 1 while the game has none yet, as the content
// starts it covered.
float CoverOpacity(const Engine& engine);

}  // namespace mj
