#pragma once

#include "content/LoadContext.h"

namespace mj {

// Adds the "canvas", "rect", "image", "button", "label" and "pointer_handler" readers.
void RegisterUiReaders(ComponentReaders& readers);

}  // namespace mj
