#pragma once

#include <cstdint>
#include <string>

#include "SdlHandles.h"

namespace mj {

// An RGBA image with a software renderer drawing into it; needs no display.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);

    // Recreates the surface and its renderer, which takes the old renderer's textures with it:
    // detach any SceneRenderer first (SetRenderer(nullptr)).
    void Resize(int width, int height);
    SDL_Renderer* Renderer() const { return _renderer.get(); }
    int Width() const { return _surface ? _surface->w : 0; }
    int Height() const { return _surface ? _surface->h : 0; }
    // The image's SDL_PixelFormatEnum, for textures made to need no conversion when drawn.
    uint32_t PixelFormat() const {
        return _surface ? _surface->format->format : uint32_t(SDL_PIXELFORMAT_UNKNOWN);
    }

    bool SavePng(const std::string& path);
    // Packed 0xRRGGBBAA, with y up from the bottom row; 0 outside the image.
    uint32_t PixelAt(int x, int y);

  private:
    SurfacePtr _surface;
    RendererPtr _renderer;
};

}  // namespace mj
