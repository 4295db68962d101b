#pragma once

#include <SDL.h>

#include <array>
#include <cmath>

#include "PixelMapping.h"
#include "core/RenderQueue.h"

namespace mj {

// A quad in SDL's terms: the unrotated destination, the rotation centre relative to it,
// a clockwise angle and the flips for negative sizes.
struct QuadPlacement {
    SDL_FRect dst{};
    SDL_FPoint centre{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;

    static QuadPlacement Of(const DrawQuad& quad, const PixelMapping& mapping);

    bool OnScreen(float width, float height) const;
    // Rotated corners in output pixels: top-left, top-right, bottom-right, bottom-left.
    std::array<SDL_FPoint, 4> Corners() const;
};

// std::lround for the pixel maths of every draw, without a library call each time: a half added in
// double is exact for any float, so halves round away from zero just the same.
inline int RoundToInt(float x) {
    if (!(std::fabs(x) < 1e9f)) return int(std::lround(x));
    double d = double(x);
    return int(d < 0 ? d - 0.5 : d + 0.5);
}

bool IsWholeUv(const Rect& uv);
// The rectangle with its edges rounded to whole pixels.
SDL_Rect Snapped(const SDL_FRect& r);
// Pixel size of the whole picture whose uv part is drawn over dst, so that the part fills exactly
// the snapped destination.
SDL_Point PictureSize(const SDL_FRect& dst, const Rect& uv);
// The uv part (y from the bottom) as a source rectangle of a texture of the given size.
SDL_Rect SourceRect(const Rect& uv, int textureWidth, int textureHeight);

}  // namespace mj
