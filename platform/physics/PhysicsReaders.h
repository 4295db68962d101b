#pragma once

#include "content/LoadContext.h"

namespace mj {

// Adds the "box_collider" and "polygon_collider" readers.
void RegisterPhysicsReaders(ComponentReaders& readers);

}  // namespace mj
