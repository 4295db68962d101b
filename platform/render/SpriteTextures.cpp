#include "SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/FileText.h"
#include "content/ImageSize.h"

namespace mj {

namespace {

constexpr Rgba8 UNTINTED{};

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// SDL_image leaks a little on every SVG it can not size, so only pictures with a usable size reach it.
// It keeps the picture's shape, so only the side needing the larger scale is given: the raster then
// covers at least width x height, and the part beyond is never drawn.
SurfacePtr LoadSvg(const std::string& path, int width, int height) {
    auto text = ReadFileText(path);
    std::optional<Vec2> own = text ? SvgPixelSize(*text) : std::nullopt;
    if (!own || own->x <= 0 || own->y <= 0) {
        SDL_SetError("%s", text ? "no <svg> tag with a usable size" : "cannot read the file");
        return nullptr;
    }
    SDL_RWops* bytes = SDL_RWFromConstMem(text->data(), int(text->size()));
    if (!bytes) return nullptr;
    bool byWidth = float(width) / own->x >= float(height) / own->y;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(bytes, byWidth ? width : 0, byWidth ? 0 : height));
    SDL_RWclose(bytes);
    return surface;
}

// Every raster ends up 32-bit with alpha so that tints can be baked and transparency found.
SurfacePtr LoadSurface(const std::string& path, bool vector, int width, int height) {
    SurfacePtr surface = vector ? LoadSvg(path, width, height) : SurfacePtr(IMG_Load(path.c_str()));
    if (!surface || (surface->format->BytesPerPixel == 4 && surface->format->Amask)) return surface;
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Multiplies the tint in as the renderer's colour modulation would, so baked and modulated
// draws give the same pixels. Says whether every pixel in the width x height corner is opaque.
bool BakeAndCheckOpaque(SDL_Surface& surface, Rgba8 tint, int width, int height) {
    const SDL_PixelFormat& f = *surface.format;
    bool tinted = !SameColour(tint, UNTINTED);
    bool opaque = width <= surface.w && height <= surface.h;
    auto scale = [](uint32_t channel, uint8_t by) { return channel * by / 255; };
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            uint32_t p = row[x];
            if (x < width && y < height) opaque = opaque && (p & f.Amask) == f.Amask;
            if (!tinted) continue;
            uint32_t r = scale((p & f.Rmask) >> f.Rshift, tint.r);
            uint32_t g = scale((p & f.Gmask) >> f.Gshift, tint.g);
            uint32_t b = scale((p & f.Bmask) >> f.Bshift, tint.b);
            row[x] = (p & f.Amask) | r << f.Rshift | g << f.Gshift | b << f.Bshift;
        }
    }
    return opaque;
}

// An opaque picture fading in or out is copied with constant alpha; without an alpha channel the
// renderer takes its fast path for that instead of the generic per-pixel one.
SurfacePtr WithoutAlpha(SurfacePtr surface) {
    const SDL_PixelFormat& f = *surface->format;
    Uint32 format = SDL_MasksToPixelFormatEnum(32, f.Rmask, f.Gmask, f.Bmask, 0);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return surface;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
    return converted ? std::move(converted) : std::move(surface);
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

SpriteTextures::Rasters& SpriteTextures::Of(const Sprite& sprite) {
    auto [it, added] = _sprites.try_emplace(sprite.path);
    if (added) it->second.vector = EndsWithSvg(sprite.path);
    return it->second;
}

SpriteTextures::Entry& SpriteTextures::Slot(Rasters& rasters, int width, int height, Rgba8 tint) {
    // A bitmap has one size whatever is asked.
    for (Entry& e : rasters.entries)
        if ((!rasters.vector || (e.width == width && e.height == height)) && SameColour(e.baked, tint))
            return e;
    Entry& e = rasters.entries.emplace_back();
    e.width = width;
    e.height = height;
    e.baked = {tint.r, tint.g, tint.b, 255};
    return e;
}

// The largest raster that can show the tint: one with it baked in, else an untinted one to modulate.
SpriteTextures::Entry* SpriteTextures::StandIn(Rasters& rasters, Rgba8 tint) {
    Entry* best = nullptr;
    auto rank = [&](const Entry& e) { return std::pair(SameColour(e.baked, tint), e.width * e.height); };
    for (Entry& e : rasters.entries) {
        if (!e.texture || !(SameColour(e.baked, tint) || SameColour(e.baked, UNTINTED))) continue;
        if (!best || rank(*best) < rank(e)) best = &e;
    }
    return best;
}

// Drawn out of its own shape (squashed), a sprite is stretched from a raster in its own shape.
std::pair<int, int> SpriteTextures::Fit(const Sprite& sprite, int width, int height) const {
    if (sprite.width > 0 && sprite.height > 0) {
        float k = std::max(float(width) / sprite.width, float(height) / sprite.height);
        int w = int(std::lround(sprite.width * k)), h = int(std::lround(sprite.height * k));
        if (std::abs(w - width) > 1 || std::abs(h - height) > 1) return RasterSize(w, h);
    }
    return RasterSize(width, height);
}

SpriteTextures::Entry* SpriteTextures::Get(const Sprite& sprite, int width, int height, Rgba8 tint) {
    auto [w, h] = Fit(sprite, width, height);
    Rasters& rasters = Of(sprite);
    if (rasters.failed) return nullptr;
    Entry& exact = Slot(rasters, w, h, tint);
    if (exact.lastUsed != _frame)
        exact.askedFrames = exact.lastUsed + 1 == _frame ? exact.askedFrames + 1 : 1;
    exact.lastUsed = _frame;
    if (exact.texture) return &exact;
    Entry* standIn = StandIn(rasters, tint);
    // One settled raster a frame at most, so a resize spreads its work instead of stalling.
    if (exact.askedFrames >= SETTLE_FRAMES && _madeThisFrame == 0) return Make(sprite.path, rasters, exact);
    if (standIn) {
        standIn->lastUsed = _frame;
        return standIn;
    }
    // Nothing to show it with: an untinted raster serves any tint that has not settled yet.
    Entry& untinted = Slot(rasters, w, h, UNTINTED);
    untinted.lastUsed = _frame;
    return Make(sprite.path, rasters, untinted);
}

void SpriteTextures::Prepare(const Sprite& sprite, int width, int height, Rgba8 tint) {
    auto [w, h] = Fit(sprite, width, height);
    Rasters& rasters = Of(sprite);
    if (rasters.failed) return;
    Entry& entry = Slot(rasters, w, h, tint);
    entry.kept = true;
    entry.lastUsed = _frame;
}

const SpriteTextures::Entry* SpriteTextures::Find(const Sprite& sprite, int width, int height,
                                                  Rgba8 tint) const {
    auto found = _sprites.find(sprite.path);
    if (found == _sprites.end()) return nullptr;
    auto [w, h] = Fit(sprite, width, height);
    for (const Entry& e : found->second.entries)
        if (e.texture && e.width == w && e.height == h && SameColour(e.baked, tint)) return &e;
    return nullptr;
}

SpriteTextures::Entry* SpriteTextures::Make(const std::string& path, Rasters& rasters, Entry& entry) {
    ++_loads;
    ++_madeThisFrame;
    SurfacePtr surface = LoadSurface(path, rasters.vector, entry.width, entry.height);
    TexturePtr texture;
    if (surface) {
        if (!rasters.vector) entry.width = surface->w, entry.height = surface->h;
        entry.opaque = BakeAndCheckOpaque(*surface, entry.baked, entry.width, entry.height);
        if (entry.opaque) surface = WithoutAlpha(std::move(surface));
        texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    }
    if (!texture) {
        rasters.failed = true;
        rasters.entries.clear();
        std::fprintf(stderr, "cannot load sprite %s: %s\n", path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entry.texture = std::move(texture);
    entry.modulation = {};
    entry.blend = SDL_BLENDMODE_BLEND;
    return &entry;
}

void SpriteTextures::StartPreparing() {
    for (auto& [path, rasters] : _sprites)
        for (Entry& e : rasters.entries) e.kept = false;
}

void SpriteTextures::FinishPreparing() {
    DropWhere([](const Entry& e) { return !e.kept; });
    // Preparing has no budget: it runs while the screen is covered.
    for (auto& [path, rasters] : _sprites) {
        for (size_t i = 0; i < rasters.entries.size() && !rasters.failed; ++i)
            if (!rasters.entries[i].texture) Make(path, rasters, rasters.entries[i]);
    }
    _madeThisFrame = 0;
}

template <class Drop>
void SpriteTextures::DropWhere(Drop drop) {
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        auto& entries = it->second.entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(), drop), entries.end());
        if (entries.empty() && !it->second.failed)
            it = _sprites.erase(it);
        else
            ++it;
    }
}

void SpriteTextures::EndFrame() {
    DropWhere([&](const Entry& e) { return !e.kept && _frame - e.lastUsed > KEEP_FRAMES; });
    ++_frame;
    _madeThisFrame = 0;
}
size_t SpriteTextures::Count() const {
    size_t n = 0;
    for (const auto& [path, rasters] : _sprites)
        for (const Entry& e : rasters.entries) n += e.texture ? 1 : 0;
    return n;
}

// A sprite zoomed far past the screen is drawn cropped; its raster need not be larger than the
// screen, and both sides shrink together so it keeps its shape.
std::pair<int, int> SpriteTextures::RasterSize(int width, int height) const {
    float limit = float(_maxSide);
    if (int screen = LargerSide(_renderer); screen > 0)
        limit = std::min(limit, float(SCREEN_FACTOR * screen));
    float larger = float(std::max(width, height));
    if (larger <= limit) return {std::max(width, 1), std::max(height, 1)};
    float shrink = limit / larger;
    auto side = [&](int pixels) {
        return std::clamp(int(std::lround(float(pixels) * shrink)), 1, int(limit));
    };
    return {side(width), side(height)};
}

void ApplyModulation(SpriteTextures::Entry& entry, Rgba8 modulation, bool alwaysBlend) {
    SDL_Texture* texture = entry.texture.get();
    if (!SameColour(entry.modulation, modulation))
        SDL_SetTextureColorMod(texture, modulation.r, modulation.g, modulation.b);
    if (entry.modulation.a != modulation.a) SDL_SetTextureAlphaMod(texture, modulation.a);
    entry.modulation = modulation;
    SDL_BlendMode blend =
        entry.opaque && modulation.a == 255 && !alwaysBlend ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (blend != entry.blend) SDL_SetTextureBlendMode(texture, blend);
    entry.blend = blend;
}

}  // namespace mj
