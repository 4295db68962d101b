#pragma once

#include "content/LoadContext.h"

namespace mj {

// Adds the "particles" and "line" readers.
void RegisterFxReaders(ComponentReaders& readers);

}  // namespace mj
