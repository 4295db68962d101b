#include "SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "content/FileText.h"
#include "content/ImageSize.h"

namespace mj {

namespace {

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// SDL_image leaks a little on every SVG it can not size, so only pictures with a usable size reach it.
SurfacePtr LoadSvg(const std::string& path, int width, int height) {
    auto text = ReadFileText(path);
    if (!text || !SvgPixelSize(*text)) {
        SDL_SetError("%s", text ? "no <svg> tag with a usable size" : "cannot read the file");
        return nullptr;
    }
    SDL_RWops* bytes = SDL_RWFromConstMem(text->data(), int(text->size()));
    if (!bytes) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(bytes, width, height));
    SDL_RWclose(bytes);
    return surface;
}

SurfacePtr LoadSurface(const std::string& path, bool vector, int width, int height) {
    return vector ? LoadSvg(path, width, height) : SurfacePtr(IMG_Load(path.c_str()));
}

int LargerSide(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 0;
    return std::max(w, h);
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
        _maxSide = std::min(info.max_texture_width, info.max_texture_height);
}

SpriteTextures::Entry* SpriteTextures::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    auto [width, height] = RasterSize(pixelWidth, pixelHeight);
    auto found = _entries.find(sprite.path);
    if (found == _entries.end()) {
        Entry& entry = _entries[sprite.path];
        entry.vector = EndsWithSvg(sprite.path);
        if (!Load(sprite, entry, width, height)) {
            entry.failed = true;
            std::fprintf(stderr, "cannot load sprite %s: %s\n", sprite.path.c_str(), SDL_GetError());
        }
        return entry.failed ? nullptr : &entry;
    }
    Entry& entry = found->second;
    if (entry.failed) return nullptr;
    if (entry.vector && (width > entry.width * GROW_FACTOR || height > entry.height * GROW_FACTOR))
        Load(sprite, entry, std::max(width, entry.width), std::max(height, entry.height));
    return &entry;
}

// A sprite zoomed far past the screen is drawn cropped; its raster need not be larger than the
// screen, and both sides shrink together so it keeps its shape.
std::pair<int, int> SpriteTextures::RasterSize(float pixelWidth, float pixelHeight) const {
    float limit = float(_maxSide);
    if (int screen = LargerSide(_renderer); screen > 0)
        limit = std::min(limit, float(SCREEN_FACTOR * screen));
    float larger = std::max(pixelWidth, pixelHeight);
    float shrink = larger > limit ? limit / larger : 1.0f;
    auto side = [&](float pixels) { return std::clamp(int(std::ceil(pixels * shrink)), 1, int(limit)); };
    return {side(pixelWidth), side(pixelHeight)};
}

bool SpriteTextures::Load(const Sprite& sprite, Entry& entry, int width, int height) {
    ++_loads;
    SurfacePtr surface = LoadSurface(sprite.path, entry.vector, width, height);
    if (!surface) return false;
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entry.texture = std::move(texture);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.tint = {};
    return true;
}

void ApplyTint(SpriteTextures::Entry& entry, Rgba8 tint) {
    if (entry.tint == tint) return;
    if (entry.tint.r != tint.r || entry.tint.g != tint.g || entry.tint.b != tint.b)
        SDL_SetTextureColorMod(entry.texture.get(), tint.r, tint.g, tint.b);
    if (entry.tint.a != tint.a) SDL_SetTextureAlphaMod(entry.texture.get(), tint.a);
    entry.tint = tint;
}

}  // namespace mj
