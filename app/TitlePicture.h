#pragma once

#include <SDL.h>

#include <string>

#include "render/SdlHandles.h"

namespace mj {

// The game's name over the night sky (sprites/title/Title.svg) and how it lies on a screen: 21:9,
// with its 4:3 middle always whole on screen. Holds no renderer, so its raster can be made on
// another thread while the window opens.
class TitlePicture {
  public:
    static constexpr const char* PATH_IN_ASSETS = "sprites/title/Title.svg";
    // The first frame must not wait for a full raster, so it is made with no more pixels than
    // this and drawn scaled.
    static constexpr int RASTER_PIXELS = 1 << 19;

    // Where the picture lies on a screen: the screen pixels it covers (y down) and the part of
    // the picture they show, in the picture's own pixels.
    struct Placement {
        SDL_Rect shown{};
        SDL_FRect part{};
    };

    // Reads the picture from the content folder; a missing or broken one is not Loaded.
    explicit TitlePicture(const std::string& assetsDir);

    bool Loaded() const { return !_svg.empty(); }
    const std::string& Path() const { return _path; }
    Placement Place(int width, int height) const;
    // The part shown on a width x height screen; null when it can not be made (SDL_GetError says why).
    SurfacePtr Raster(int width, int height) const;

  private:
    std::string _path;
    std::string _svg;
    float _width = 0, _height = 0;  // the picture's own size
};

}  // namespace mj
