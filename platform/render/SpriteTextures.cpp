#include "SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <tuple>

#include "QuadPlacement.h"
#include "SvgRaster.h"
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

// The picture's own size in pixels; nothing for a text SDL_image could not size (it leaks a little
// on every such SVG, so those never reach it).
std::optional<Vec2> OwnSize(const std::optional<std::string>& text) {
    std::optional<Vec2> own = text ? SvgPixelSize(*text) : std::nullopt;
    if (!own || own->x <= 0 || own->y <= 0) {
        SDL_SetError("%s", text ? "no <svg> tag with a usable size" : "cannot read the file");
        return std::nullopt;
    }
    return own;
}

// The band of the whole picture rasterised at width x height. SDL_image keeps the picture's shape, so
// the scale is the larger one of the two sides: the raster covers at least width x height, and the
// part beyond is never drawn. The surface may be a pixel larger than the band.
SurfacePtr RasterBand(const std::string& text, int width, int height, const SDL_Rect& band) {
    std::optional<Vec2> own = SvgPixelSize(text);
    if (!own) return nullptr;
    float scale = std::max(float(width) / own->x, float(height) / own->y);
    std::optional<std::string> part = SvgPart(text, float(band.x) / scale, float(band.y) / scale,
                                              float(band.w) / scale, float(band.h) / scale);
    if (!part) return nullptr;
    // A row more than the band leaves room for the rounding of the picture's height to whole rows.
    SurfacePtr surface = RasteriseSvg(*part, band.w, band.h + 1);
    if (surface && (surface->w < band.w || surface->h < band.h)) {
        SDL_SetError("band %dx%d rasterised as %dx%d", band.w, band.h, surface->w, surface->h);
        return nullptr;
    }
    return surface;
}

// Every raster ends up 32-bit with alpha so that tints can be baked and transparency found.
SurfacePtr WithAlpha(SurfacePtr surface) {
    if (!surface || (surface->format->BytesPerPixel == 4 && surface->format->Amask)) return surface;
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Multiplies the tint in, its alpha too, as the renderer's colour and alpha modulation would, so
// baked and modulated draws give the same pixels. Says whether every pixel in the width x height
// corner is opaque.
bool BakeAndCheckOpaque(SDL_Surface& surface, Rgba8 tint, int width, int height) {
    const SDL_PixelFormat& f = *surface.format;
    bool tinted = tint != UNTINTED;
    bool opaque = width <= surface.w && height <= surface.h;
    auto scale = [](uint32_t channel, uint8_t by) { return channel * by / 255; };
    for (int y = 0; y < surface.h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + size_t(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            uint32_t p = row[x];
            if (x < width && y < height) opaque = opaque && (p & f.Amask) == f.Amask;
            if (!tinted) continue;
            uint32_t r = scale((p & f.Rmask) >> f.Rshift, tint.r);
            uint32_t g = scale((p & f.Gmask) >> f.Gshift, tint.g);
            uint32_t b = scale((p & f.Bmask) >> f.Bshift, tint.b);
            uint32_t a = scale((p & f.Amask) >> f.Ashift, tint.a);
            row[x] = a << f.Ashift | r << f.Rshift | g << f.Gshift | b << f.Bshift;
        }
    }
    return opaque && tint.a == 255;
}

// Whether any pixel in the width x height corner can be seen.
bool ShowsAnything(const SDL_Surface& surface, int width, int height) {
    const uint32_t alpha = surface.format->Amask;
    for (int y = 0; y < std::min(height, surface.h); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                            size_t(y) * surface.pitch);
        for (int x = 0; x < std::min(width, surface.w); ++x)
            if ((row[x] & alpha) != 0) return true;
    }
    return false;
}

// An opaque picture fading in or out is copied with constant alpha; without an alpha channel the
// renderer takes its fast path for that instead of the generic per-pixel one. The pixels stay as
// they are: the alpha byte is only ignored.
Uint32 TextureFormat(const SDL_PixelFormat& f, bool opaque) {
    if (!opaque) return f.format;
    Uint32 format = SDL_MasksToPixelFormatEnum(32, f.Rmask, f.Gmask, f.Bmask, 0);
    return format == SDL_PIXELFORMAT_UNKNOWN ? f.format : format;
}

TexturePtr CreateTexture(SDL_Renderer* renderer, Uint32 format, int width, int height) {
    TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) return texture;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Turned or scaled pictures (a figure growing, a rocket tilting) keep smooth edges; a picture
    // copied at its own size is not resampled either way.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SpriteTextures::Entry* Drawn(SpriteTextures::Entry* entry) {
    if (entry) entry->drawn = true;
    return entry;
}

bool IsBig(int width, int height) {
    return long(width) * height >= RasterSpans::MIN_PIXELS;
}

bool IsWhole(const SDL_Rect& part, int width, int height) {
    return part.x == 0 && part.y == 0 && part.w == width && part.h == height;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

int LargerSide(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 0;
    return std::max(w, h);
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return;
    if (info.max_texture_width > 0) _maxSide = std::min(info.max_texture_width, info.max_texture_height);
    // A GPU resamples for nothing; the software renderer does it pixel by pixel on every copy.
    _software = (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SDL_Texture* SpriteTextures::Resized(Entry& entry, int width, int height) {
    if (!_software || !entry.texture || !IsWhole(entry.part, entry.width, entry.height)) return nullptr;
    return entry.scaled.Get(_renderer, entry.texture.get(), width, height, _frame);
}

SpriteTextures::Rasters& SpriteTextures::Of(const Sprite& sprite) {
    Recent& recent = _recent[(reinterpret_cast<uintptr_t>(&sprite) / alignof(Sprite)) % RECENT_SLOTS];
    // The address alone could be another sprite's by now, so the path must match too.
    if (recent.sprite == &sprite && recent.at->first == sprite.path) return recent.at->second;
    auto [it, added] = _sprites.try_emplace(sprite.path);
    if (added) it->second.vector = EndsWithSvg(sprite.path);
    recent = {&sprite, it};
    return it->second;
}

SpriteTextures::Entry& SpriteTextures::Slot(Rasters& rasters, int width, int height, Rgba8 tint) {
    // A bitmap has one size whatever is asked.
    for (Entry& e : rasters.entries)
        if ((!rasters.vector || (e.width == width && e.height == height)) && e.baked == tint) return e;
    Entry& e = rasters.entries.emplace_back();
    e.width = width;
    e.height = height;
    e.part = {0, 0, width, height};
    e.baked = tint;
    return e;
}

bool SpriteTextures::Holds(const Entry& entry, const SDL_Rect& needed) {
    return IsWhole(entry.part, entry.width, entry.height) || Contains(entry.part, needed);
}

// The largest raster that can show the tint: one with it baked in, else an untinted one to modulate.
// Only a whole picture can stand in for another size.
SpriteTextures::Entry* SpriteTextures::StandIn(Rasters& rasters, Rgba8 tint, int width, int height,
                                               const SDL_Rect& needed) {
    Entry* best = nullptr;
    // Its colour, then its see-through, baked in: the rest is modulated.
    auto rank = [&](const Entry& e) {
        return std::tuple(SameColour(e.baked, tint), e.baked.a == tint.a, e.width * e.height);
    };
    auto shows = [&](const Entry& e) {
        return e.baked == UNTINTED ||
               (SameColour(e.baked, tint) && (e.baked.a == 255 || e.baked.a == tint.a));
    };
    for (Entry& e : rasters.entries) {
        if (!e.texture || !shows(e)) continue;
        bool sameSize = e.width == width && e.height == height;
        if (!IsWhole(e.part, e.width, e.height) && !(sameSize && Holds(e, needed))) continue;
        if (!best || rank(*best) < rank(e)) best = &e;
    }
    return best;
}

// Drawn out of its own shape (squashed), a sprite is stretched from a raster in its own shape.
std::pair<int, int> SpriteTextures::Fit(const Sprite& sprite, int width, int height) const {
    if (sprite.width > 0 && sprite.height > 0) {
        // Whole pixels round both sides: a thin picture's long side may be 2 px off its shape when
        // its short side is a whole pixel off. It is in shape if either side matches the other.
        int w = RoundToInt(sprite.width * float(height) / sprite.height);
        int h = RoundToInt(sprite.height * float(width) / sprite.width);
        if (std::abs(w - width) > 1 && std::abs(h - height) > 1) {
            float k = std::max(float(width) / sprite.width, float(height) / sprite.height);
            return RasterSize(RoundToInt(sprite.width * k), RoundToInt(sprite.height * k));
        }
    }
    return RasterSize(width, height);
}

// The part of the rasterWidth x rasterHeight picture that must be there: what is shown, when the
// raster has the size asked for, else all of it.
SDL_Rect SpriteTextures::Needed(int width, int height, int rasterWidth, int rasterHeight,
                                const SDL_Rect* shown) const {
    SDL_Rect whole{0, 0, rasterWidth, rasterHeight}, needed;
    if (!shown || width != rasterWidth || height != rasterHeight ||
        !SDL_IntersectRect(shown, &whole, &needed))
        return whole;
    return needed;
}

// Only a picture larger than the output is cut to what is shown: smaller ones move in and out of
// view whole, and would be made again at every step.
SDL_Rect SpriteTextures::PartToMake(int width, int height, const SDL_Rect& needed) const {
    int outWidth = 0, outHeight = 0;
    if (!_renderer || SDL_GetRendererOutputSize(_renderer, &outWidth, &outHeight) != 0 ||
        (width <= outWidth && height <= outHeight))
        return {0, 0, width, height};
    return needed;
}

SpriteTextures::Entry* SpriteTextures::Get(const Sprite& sprite, int width, int height, Rgba8 tint,
                                           const SDL_Rect* shown) {
    auto [w, h] = Fit(sprite, width, height);
    Rasters& rasters = Of(sprite);
    if (rasters.failed) return nullptr;
    SDL_Rect needed = Needed(width, height, w, h, shown);
    Entry& exact = Slot(rasters, w, h, tint);
    if (exact.lastUsed != _frame)
        exact.askedFrames = exact.lastUsed + 1 == _frame ? exact.askedFrames + 1 : 1;
    exact.lastUsed = _frame;
    if (exact.texture && Holds(exact, needed)) return Drawn(&exact);
    Entry* standIn = StandIn(rasters, tint, w, h, needed);
    // One settled raster a frame at most, so a resize spreads its work instead of stalling.
    if (exact.askedFrames >= SETTLE_FRAMES && _madeThisFrame == 0)
        return Drawn(Make(sprite.path, rasters, exact, needed));
    if (standIn) {
        standIn->lastUsed = _frame;
        return Drawn(standIn);
    }
    // Nothing to show it with: an untinted raster serves any tint that has not settled yet.
    Entry& untinted = Slot(rasters, w, h, UNTINTED);
    untinted.lastUsed = _frame;
    return Drawn(Make(sprite.path, rasters, untinted, needed));
}

void SpriteTextures::Prepare(const Sprite& sprite, int width, int height, Rgba8 tint, const SDL_Rect* shown) {
    auto [w, h] = Fit(sprite, width, height);
    Rasters& rasters = Of(sprite);
    if (rasters.failed) return;
    SDL_Rect needed = Needed(width, height, w, h, shown);
    Entry& entry = Slot(rasters, w, h, tint);
    entry.kept = true;
    entry.lastUsed = _frame;
    if (entry.build ? Contains(entry.build->part, needed) : entry.texture && Holds(entry, needed)) return;
    // Another quad of the same picture may need another part of it: the part grows to hold both.
    SDL_Rect part = PartToMake(w, h, needed);
    if (entry.build)
        SDL_UnionRect(&part, &entry.build->part, &part);
    else if (entry.texture)
        SDL_UnionRect(&part, &entry.part, &part);
    entry.build = std::make_unique<Build>();
    entry.build->part = part;
}

const SpriteTextures::Entry* SpriteTextures::Find(const Sprite& sprite, int width, int height, Rgba8 tint,
                                                  const SDL_Rect* shown) const {
    auto found = _sprites.find(sprite.path);
    if (found == _sprites.end()) return nullptr;
    auto [w, h] = Fit(sprite, width, height);
    SDL_Rect needed = Needed(width, height, w, h, shown);
    for (const Entry& e : found->second.entries)
        if (e.texture && e.width == w && e.height == h && e.baked == tint && Holds(e, needed)) return &e;
    return nullptr;
}

// Makes the raster now, all bands at once.
SpriteTextures::Entry* SpriteTextures::Make(const std::string& path, Rasters& rasters, Entry& entry,
                                            const SDL_Rect& needed) {
    if (!entry.build || !Contains(entry.build->part, needed)) {
        entry.build = std::make_unique<Build>();
        entry.build->part = PartToMake(entry.width, entry.height, needed);
    }
    Continue(path, rasters, entry, std::numeric_limits<long>::max());
    return rasters.failed ? nullptr : &entry;
}

void SpriteTextures::Fail(const std::string& path, Rasters& rasters) {
    rasters.failed = true;
    rasters.entries.clear();
    std::fprintf(stderr, "cannot load sprite %s: %s\n", path.c_str(), SDL_GetError());
}

void SpriteTextures::Finish(Entry& entry, TexturePtr texture, bool opaque, const SDL_Rect& part,
                            const RasterSpans* spans) {
    entry.texture = std::move(texture);
    entry.part = part;
    entry.opaque = opaque;
    entry.bands = spans && !opaque ? spans->Bands() : std::vector<RasterSpans::Band>{};
    entry.modulation = {};
    entry.blend = SDL_BLENDMODE_BLEND;
    entry.build.reset();
    entry.scaled.Clear();
}

// A bitmap is made in one go; an SVG gets a build to add bands to. False when the file failed.
bool SpriteTextures::StartBuild(const std::string& path, Rasters& rasters, Entry& entry) {
    ++_loads;
    ++_madeThisFrame;
    entry.build->started = true;
    if (rasters.vector) {
        std::optional<std::string> text = ReadFileText(path);
        if (!OwnSize(text)) return false;
        entry.build->text = std::move(*text);
        return true;
    }
    SurfacePtr surface = WithAlpha(SurfacePtr(IMG_Load(path.c_str())));
    if (!surface) return false;
    entry.width = surface->w, entry.height = surface->h;
    bool opaque = BakeAndCheckOpaque(*surface, entry.baked, surface->w, surface->h);
    TexturePtr texture =
        CreateTexture(_renderer, TextureFormat(*surface->format, opaque), surface->w, surface->h);
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, surface->pixels, surface->pitch) != 0)
        return false;
    RasterSpans spans;
    if (!opaque && IsBig(surface->w, surface->h)) spans.AddRows(*surface, surface->w, surface->h);
    Finish(entry, std::move(texture), opaque, {0, 0, surface->w, surface->h}, &spans);
    return true;
}

// Rasterises the next rows of the entry's part into its build's texture. The first band picks the
// texture's format; a later band that is not opaque, in a texture without alpha, starts it over.
bool SpriteTextures::AddBand(Entry& entry, int rows) {
    Build& build = *entry.build;
    SDL_Rect band{build.part.x, build.part.y + build.row, build.part.w, rows};
    SurfacePtr surface = WithAlpha(RasterBand(build.text, entry.width, entry.height, band));
    if (!surface) return false;
    bool opaque = BakeAndCheckOpaque(*surface, entry.baked, band.w, band.h);
    build.shows = build.shows || opaque || ShowsAnything(*surface, band.w, band.h);
    if (build.row > 0 && !opaque && !build.alpha) {
        build.texture.reset();
        build.row = 0;
        build.opaque = false;
        build.spans = {};
        return true;
    }
    if (build.row == 0) {
        build.opaque = build.opaque && opaque;
        build.alpha = !build.opaque;
        build.texture =
            CreateTexture(_renderer, TextureFormat(*surface->format, build.opaque), band.w, build.part.h);
        if (!build.texture) return false;
    }
    build.opaque = build.opaque && opaque;
    SDL_Rect done{0, build.row, band.w, band.h};
    if (SDL_UpdateTexture(build.texture.get(), &done, surface->pixels, surface->pitch) != 0) return false;
    if (IsBig(build.part.w, build.part.h)) build.spans.AddRows(*surface, band.w, band.h);
    build.row += rows;
    return true;
}

// Makes bands of the entry until the budget of pixels is spent; returns what was spent.
long SpriteTextures::Continue(const std::string& path, Rasters& rasters, Entry& entry, long budget) {
    long spent = 0;
    if (!entry.build->started) {
        if (!StartBuild(path, rasters, entry)) {
            Fail(path, rasters);
            return BAND_COST;
        }
        if (!entry.build) return BAND_COST + long(entry.width) * entry.height;
    }
    const int width = std::max(entry.build->part.w, 1);
    while (entry.build && spent < budget) {
        int left = entry.build->part.h - entry.build->row;
        long room = std::min<long>(BAND_PIXELS, std::max<long>(budget - spent, width));
        int rows = std::clamp(int(room / width), 1, left);
        if (!AddBand(entry, rows)) {
            Fail(path, rasters);
            return spent + BAND_COST;
        }
        spent += long(width) * rows + BAND_COST;
        if (Build& b = *entry.build; b.row >= b.part.h) {
            // A broken body reads as an empty picture rather than failing: say so once.
            if (!b.shows && IsWhole(b.part, entry.width, entry.height) && !rasters.saidEmpty) {
                rasters.saidEmpty = true;
                std::fprintf(stderr, "moonjourney: sprite %s draws nothing; its picture may be broken\n",
                             path.c_str());
            }
            Finish(entry, std::move(b.texture), b.opaque, b.part, &b.spans);
        }
    }
    return spent;
}

bool SpriteTextures::PrepareSome() {
    long budget = STEP_PIXELS;
    bool worked = false;
    for (auto& [path, rasters] : _sprites) {
        for (size_t i = 0; i < rasters.entries.size() && budget > 0; ++i) {
            Entry& e = rasters.entries[i];
            if (!e.build) continue;
            worked = true;
            budget -= Continue(path, rasters, e, budget);
        }
        if (budget <= 0) break;
    }
    return worked;
}

bool SpriteTextures::Preparing() const {
    for (const auto& [path, rasters] : _sprites)
        for (const Entry& e : rasters.entries)
            if (e.build) return true;
    return false;
}

void SpriteTextures::StartPreparing() {
    for (auto& [path, rasters] : _sprites)
        for (Entry& e : rasters.entries) e.kept = e.drawn = false;
}

void SpriteTextures::FinishPreparing() {
    DropWhere([](const Entry& e) { return !e.kept; });
    _madeThisFrame = 0;
}

template <class Drop>
void SpriteTextures::DropWhere(Drop drop) {
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        auto& entries = it->second.entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(), drop), entries.end());
        if (entries.empty() && !it->second.failed) {
            it = _sprites.erase(it);
            _recent = {};
        } else {
            ++it;
        }
    }
}

void SpriteTextures::EndFrame() {
    DropWhere([&](const Entry& e) { return Expired(e); });
    for (auto& [path, rasters] : _sprites)
        for (Entry& e : rasters.entries) e.scaled.DropUnused(_frame);
    ++_frame;
    _madeThisFrame = 0;
}
bool SpriteTextures::Expired(const Entry& e) const {
    if (_frame - e.lastUsed <= KEEP_FRAMES) return false;
    if (!e.kept) return true;
    int w = 0, h = 0;
    if (!e.drawn || !_renderer || SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return false;
    return long(e.part.w) * e.part.h * 4 >= long(w) * h;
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
    auto side = [&](int pixels) { return std::clamp(RoundToInt(float(pixels) * shrink), 1, int(limit)); };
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
