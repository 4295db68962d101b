#pragma once

#include "content/LoadContext.h"

namespace mj {

// Adds the "animator" reader.
void RegisterAnimReaders(ComponentReaders& readers);

}  // namespace mj
