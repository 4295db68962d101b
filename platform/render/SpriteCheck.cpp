/*
 * Loads each .svg or .png under a folder into a surface in memory, with no renderer. A null
 * surface is reported with SDL's error text, and one whose pixels all have zero alpha as drawing
 * nothing. Each surface is freed before the next file loads.
 */
#include "SpriteCheck.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "SdlHandles.h"
#include "SvgRaster.h"
#include "content/FileText.h"
#include "content/ImageSize.h"

namespace mj {

namespace {

// Big enough that a thin stroke still shows, small enough that every sprite takes a moment.
constexpr float CHECK_SIDE = 256;

SurfacePtr Rasterise(const std::filesystem::path& file) {
    if (file.extension() != ".svg") return SurfacePtr(IMG_Load(file.string().c_str()));
    std::optional<std::string> text = ReadFileText(file.string());
    std::optional<Vec2> own = text ? SvgPixelSize(*text) : std::nullopt;
    if (!own) return nullptr;
    // Only ever shrinks, and keeps the shape: 1024x512 gives 0.25 and so 256x128, while 100x50
    // stays as it is.
    float shrink = std::min(1.0f, CHECK_SIDE / std::max(own->x, own->y));
    int width = std::max(1, int(std::lround(own->x * shrink)));
    int height = std::max(1, int(std::lround(own->y * shrink)));
    // The spare row leaves room for rounding the height to whole rows.
    return RasteriseSvg(*text, width, height + 1);
}

bool ShowsAnything(SDL_Surface& surface) {
    // RGBA32 puts alpha in the fourth byte on either byte order, which the index x * 4 + 3 relies
    // on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 0) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> UndrawableSprites(const std::string& spritesDir) {
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty result instead of
    // throwing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(spritesDir, error)) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".svg" && ext != ".png")) continue;
        SurfacePtr surface = Rasterise(entry.path());
        if (!surface)
            found.push_back(entry.path().string() + ": can not be drawn (" + SDL_GetError() + ")");
        else if (!ShowsAnything(*surface))
            found.push_back(entry.path().string() + ": draws nothing; its picture may be broken");
    }
    // Directory order is unspecified, so sorting keeps the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace mj
