#pragma once

#include "Options.h"

namespace mj {

// Builds the engine and the game from the options and runs them in a window or headless.
// Returns the process exit code.
int RunApplication(const Options& options);

}  // namespace mj
