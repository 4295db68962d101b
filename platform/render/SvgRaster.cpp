/*
 * Reads the caller's text in place through a memory stream, so it must outlive the call; the
 * loader leaves the stream open, hence the close.
 */
#include "SvgRaster.h"

#include <SDL_image.h>

namespace mj {

SurfacePtr RasteriseSvg(std::string_view text, int width, int height) {
    SDL_RWops* bytes = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!bytes) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(bytes, width, height));
    SDL_RWclose(bytes);
    return surface;
}

}  // namespace mj
