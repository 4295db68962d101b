#pragma once

#include "Options.h"
#include "runtime/Engine.h"

namespace mj {

// The engine's settings from the options: content found beside the executable, the profile folder.
EngineConfig ApplicationConfig(const Options& options);

// Builds the engine and the game from the options and runs them in a window or headless.
// Returns the process exit code.
int RunApplication(const Options& options);

}  // namespace mj
