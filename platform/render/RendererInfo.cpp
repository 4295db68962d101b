#include <SDL.h>

namespace mj {
// The SDL version the renderer was built against, for the start-up log.
int SdlCompiledVersion() { return SDL_COMPILEDVERSION; }
}  // namespace mj
