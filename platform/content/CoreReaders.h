#pragma once

#include "LoadContext.h"

namespace mj {

// Adds the "sprite" reader (a SpriteRenderer).
void RegisterCoreReaders(ComponentReaders& readers);

}  // namespace mj
