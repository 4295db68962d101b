#pragma once

#include <SDL.h>

#include <string>

#include "TitlePicture.h"
#include "render/SdlHandles.h"

namespace mj {

// The title picture on screen: the first frame the window shows, drawn before the rest of the
// content is read, and then the start-up's cover, which the menu fades in from where later
// switches fade through black.
class TitleScreen {
  public:
    // raster, when given, was made by picture.Raster for a screen of the size rasterFor; it is
    // used while the screen keeps that shape.
    TitleScreen(SDL_Renderer* renderer, TitlePicture picture, SurfacePtr raster = nullptr,
                SDL_Point rasterFor = {0, 0});
    TitleScreen(SDL_Renderer* renderer, const std::string& assetsDir)
        : TitleScreen(renderer, TitlePicture(assetsDir)) {}

    const TitlePicture& Picture() const { return _picture; }
    // The renderer was replaced, and with it every texture.
    void SetRenderer(SDL_Renderer* renderer);
    // The whole screen shows the title, then is presented.
    void Present(int width, int height);
    // The whole title as one opaque picture of exactly width x height, made once for that size:
    // what the scene renderer shows in place of the start-up's black cover (its SetCoverPicture).
    // Null when the renderer can not make it; the cover is then plain black.
    SDL_Texture* CoverPicture(int width, int height);

  private:
    void Upload(SurfacePtr raster, SDL_Point rasterFor);
    void Draw(int width, int height, Uint8 alpha, SDL_BlendMode blend);
    void FillOutside(const SDL_Rect& shown, int width, int height, Uint8 alpha);

    SDL_Renderer* _renderer;
    TitlePicture _picture;
    TexturePtr _texture;
    TexturePtr _cover;
    SDL_Point _coverSize{};
    SDL_FRect _rasterPart{};  // the part of the picture the texture holds
    bool _failed = false;
};

}  // namespace mj
