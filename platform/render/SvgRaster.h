#pragma once

#include <string_view>

#include "SdlHandles.h"

namespace mj {

// The SVG text rasterised in its own shape to fit within width x height. SDL_image scales the
// picture by the smaller of the two fits, so however it reads the picture's own size (text we size
// one way may read another way to it), the surface is never more than a pixel larger than asked
// (SDL_image rounds the sides up). Null when SDL_image can not read it.
SurfacePtr RasteriseSvg(std::string_view text, int width, int height);

}  // namespace mj
