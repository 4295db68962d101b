#include "OffscreenTarget.h"

#include <SDL_image.h>

#include <cstdio>

namespace mj {

OffscreenTarget::OffscreenTarget(int width, int height) {
    Resize(width, height);
}

void OffscreenTarget::Resize(int width, int height) {
    if (_surface && _surface->w == width && _surface->h == height) return;
    _renderer.reset();
    // No alpha, and the channel order of the sprite rasters: an opaque picture is then copied
    // row by row as it is, and a see-through one takes the renderer's fast blend.
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_BGR888));
    if (!_surface) {
        std::fprintf(stderr, "offscreen surface %dx%d: %s\n", width, height, SDL_GetError());
        return;
    }
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) std::fprintf(stderr, "software renderer: %s\n", SDL_GetError());
}

bool OffscreenTarget::SavePng(const std::string& path) {
    if (!_surface) return false;
    if (_renderer) SDL_RenderFlush(_renderer.get());
    return IMG_SavePNG(_surface.get(), path.c_str()) == 0;
}

uint32_t OffscreenTarget::PixelAt(int x, int y) {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    if (_renderer) SDL_RenderFlush(_renderer.get());
    int row = _surface->h - 1 - y;
    const auto* bytes =
        static_cast<const uint8_t*>(_surface->pixels) + size_t(row) * _surface->pitch + size_t(x) * 4;
    uint32_t raw;
    SDL_memcpy(&raw, bytes, sizeof raw);
    uint8_t r, g, b, a;
    SDL_GetRGBA(raw, _surface->format, &r, &g, &b, &a);
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
}

}  // namespace mj
