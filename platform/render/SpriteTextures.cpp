#include "SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace mj {

namespace {

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

SurfacePtr LoadSurface(const std::string& path, bool vector, int width, int height) {
    if (!vector) return SurfacePtr(IMG_Load(path.c_str()));
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(file, width, height));
    SDL_RWclose(file);
    return surface;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0)
        _maxSide = std::min(info.max_texture_width, info.max_texture_height);
}

SpriteTextures::Entry* SpriteTextures::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    int width = std::clamp(int(std::ceil(pixelWidth)), 1, _maxSide);
    int height = std::clamp(int(std::ceil(pixelHeight)), 1, _maxSide);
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
