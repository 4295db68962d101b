/*
 * Reads the SVG text and its size, works out which part of it a screen shows, and rasterises that
 * part with a limited number of pixels. Raster relies on Place, which gives an empty placement for
 * an unloaded picture.
 */
#include "TitlePicture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "content/FileText.h"
#include "content/ImageSize.h"

namespace mj {

TitlePicture::TitlePicture(const std::string& assetsDir)
    : _path((std::filesystem::path(assetsDir) / PATH_IN_ASSETS).string()) {
    std::optional<std::string> text = ReadFileText(_path);
    std::optional<Vec2> size = text ? SvgPixelSize(*text) : std::nullopt;
    // Returning before _svg is set is what leaves the picture not Loaded.
    if (!size || size->x <= 0 || size->y <= 0) return;
    _svg = std::move(*text);
    _width = size->x;
    _height = size->y;
}

TitlePicture::Placement TitlePicture::Place(int width, int height) const {
    Placement p;
    if (!Loaded() || width <= 0 || height <= 0) return p;
    // A 2520x1080 picture on a 1920x1080 screen gets min(1, 1920/1440) = 1, so x0 is -300 and the
    // part starts at 300, 1920 wide.
    float scale = std::min(float(height) / _height, float(width) / (_height * 4 / 3));
    float x0 = (float(width) - _width * scale) / 2, y0 = (float(height) - _height * scale) / 2;
    int left = std::max(0, int(std::lround(x0))), top = std::max(0, int(std::lround(y0)));
    int right = std::min(width, int(std::lround(x0 + _width * scale)));
    int bottom = std::min(height, int(std::lround(y0 + _height * scale)));
    p.shown = {left, top, right - left, bottom - top};
    p.part = {(float(left) - x0) / scale, (float(top) - y0) / scale, float(p.shown.w) / scale,
              float(p.shown.h) / scale};
    return p;
}

// Only the part on screen is rasterised.
SurfacePtr TitlePicture::Raster(int width, int height) const {
    Placement p = Place(width, height);
    if (p.shown.w <= 0 || p.shown.h <= 0) {
        SDL_SetError("no title picture at %s", _path.c_str());
        return nullptr;
    }
    // The root turns a ratio of areas into one of sides: 1920x1080 gives about 0.503, so the
    // raster is 966 wide.
    double fraction = std::min(1.0, std::sqrt(double(RASTER_PIXELS) / (double(p.shown.w) * p.shown.h)));
    int rasterWidth = std::max(1, int(std::ceil(p.shown.w * fraction)));
    std::optional<std::string> part = SvgPart(_svg, p.part.x, p.part.y, p.part.w, p.part.h);
    SDL_RWops* bytes = part ? SDL_RWFromConstMem(part->data(), int(part->size())) : nullptr;
    if (!bytes) return nullptr;
    // Height 0 lets the height follow from the width; the bytes are read from part, which must
    // live until then.
    SurfacePtr surface(IMG_LoadSizedSVG_RW(bytes, rasterWidth, 0));
    SDL_RWclose(bytes);
    return surface;
}

}  // namespace mj
