#pragma once

#include "shell/Journey.h"

namespace mj {

// The journey's one table: every stop's names, page and factories, in the order a child plays them.
// Adding a scene is a row here.
JourneyTable Journey();

}  // namespace mj
