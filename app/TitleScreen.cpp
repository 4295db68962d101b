#include "TitleScreen.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace mj {

namespace {

// The night sky's ends and middle, for screens beyond the picture's shape (ART.md).
constexpr SDL_Color SKY_TOP{0x14, 0x1A, 0x46, 255};
constexpr SDL_Color SKY_MIDDLE{0x1E, 0x28, 0x62, 255};
constexpr SDL_Color SKY_BOTTOM{0x27, 0x35, 0x7E, 255};

void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color colour, Uint8 alpha) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, alpha);
    SDL_RenderFillRect(renderer, &rect);
}

// A raster stays right while it holds the same part of the picture to within a pixel.
bool SamePart(const SDL_FRect& a, const SDL_FRect& b) {
    return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1 && std::fabs(a.w - b.w) < 1 &&
           std::fabs(a.h - b.h) < 1;
}

}  // namespace

TitleScreen::TitleScreen(SDL_Renderer* renderer, TitlePicture picture, SurfacePtr raster, SDL_Point rasterFor)
    : _renderer(renderer), _picture(std::move(picture)) {
    if (raster) Upload(std::move(raster), rasterFor);
}

void TitleScreen::SetRenderer(SDL_Renderer* renderer) {
    _texture.reset();
    _cover.reset();
    _renderer = renderer;
}

void TitleScreen::Upload(SurfacePtr raster, SDL_Point rasterFor) {
    _rasterPart = _picture.Place(rasterFor.x, rasterFor.y).part;
    _texture.reset(raster ? SDL_CreateTextureFromSurface(_renderer, raster.get()) : nullptr);
    if (_texture) {
        SDL_SetTextureScaleMode(_texture.get(), SDL_ScaleModeLinear);
        return;
    }
    // A missing picture leaves the plain sky; a broken one says so, once.
    _failed = true;
    if (_picture.Loaded())
        std::fprintf(stderr, "moonjourney: %s: can not draw the title: %s\n", _picture.Path().c_str(),
                     SDL_GetError());
}

// Screens beyond 21:9, or narrower than 4:3, show the sky around the picture.
void TitleScreen::FillOutside(const SDL_Rect& shown, int width, int height, Uint8 alpha) {
    int below = shown.y + shown.h, right = shown.x + shown.w;
    Fill(_renderer, {0, 0, width, shown.y}, SKY_TOP, alpha);
    Fill(_renderer, {0, below, width, height - below}, SKY_BOTTOM, alpha);
    Fill(_renderer, {0, shown.y, shown.x, shown.h}, SKY_MIDDLE, alpha);
    Fill(_renderer, {right, shown.y, width - right, shown.h}, SKY_MIDDLE, alpha);
}

// Leaves the renderer's draw colour and blending as they were: the scene renderer keeps its own
// record of them.
void TitleScreen::Draw(int width, int height, Uint8 alpha, SDL_BlendMode blend) {
    TitlePicture::Placement p = _picture.Place(width, height);
    if (!_failed && (!_texture || !SamePart(p.part, _rasterPart)))
        Upload(_picture.Raster(width, height), {width, height});
    if (!_texture) p.shown = {0, height / 2, 0, 0};
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode oldBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(_renderer, &oldBlend);
    SDL_SetRenderDrawBlendMode(_renderer, blend);
    FillOutside(p.shown, width, height, alpha);
    if (_texture) {
        SDL_SetTextureBlendMode(_texture.get(), blend);
        SDL_SetTextureAlphaMod(_texture.get(), alpha);
        SDL_RenderCopy(_renderer, _texture.get(), nullptr, &p.shown);
    }
    SDL_SetRenderDrawBlendMode(_renderer, oldBlend);
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
}

void TitleScreen::Present(int width, int height) {
    Draw(width, height, 255, SDL_BLENDMODE_NONE);
    SDL_RenderPresent(_renderer);
}

SDL_Texture* TitleScreen::CoverPicture(int width, int height) {
    if (_cover && _coverSize.x == width && _coverSize.y == height) return _cover.get();
    _coverSize = {width, height};
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Without alpha, and for the software renderer in its target's channel order.
    Uint32 format = software ? SDL_PIXELFORMAT_BGR888 : SDL_PIXELFORMAT_RGB888;
    _cover.reset(SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    if (!_cover || SDL_SetRenderTarget(_renderer, _cover.get()) != 0) {
        _cover.reset();
        return nullptr;
    }
    Draw(width, height, 255, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(_renderer, before);
    // The cover holds all of it now; the raster would be made again only for another size.
    _texture.reset();
    return _cover.get();
}

}  // namespace mj
