/*
 * Turns a render queue into a list of plain SDL calls once, at construction, which Frame then
 * replays without looking at the queue again. The Add overloads place quads, meshes and texts in
 * output pixels and fetch their textures, where pictures are rasterised at their drawn size with
 * the tint baked in. The Fair style also crops unturned pictures to the screen, uses the target's
 * own pixel format and drops what is hidden. Operations hold plain texture pointers, so the raster
 * and text caches must keep those textures while the list is in use.
 */
#include "BareSdlLoop.h"

#include <SDL_image.h>

#include <cmath>

#include "render/QuadPlacement.h"
#include "render/TextPlacement.h"

namespace mj {

namespace {

// Position and size are rounded separately: x 10.4 with w 20.4 gives 10 and 20, so the right edge
// is 30, not the 31 that 30.8 would round to.
SDL_Rect Whole(const SDL_FRect& r) {
    return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
}

// The picture at exactly width x height, in ARGB8888 so the tint is easy to bake.
SurfacePtr LoadAt(const std::string& path, int width, int height) {
    // The match is case-sensitive; a path ending in ".SVG" goes to the general loader.
    bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    SurfacePtr loaded;
    if (svg) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) return nullptr;
        loaded.reset(IMG_LoadSizedSVG_RW(file, width, height));
        SDL_RWclose(file);
    } else {
        loaded.reset(IMG_Load(path.c_str()));
    }
    if (!loaded) return nullptr;
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without blending the blit copies alpha as it is, instead of mixing the picture with the
    // empty surface below.
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (loaded->w == width && loaded->h == height)
        SDL_BlitSurface(loaded.get(), nullptr, exact.get(), nullptr);
    else
        SDL_BlitScaled(loaded.get(), nullptr, exact.get(), nullptr);
    return exact;
}

// Where part reaches beyond the surface the blit is clipped, and those pixels stay transparent
// black.
SurfacePtr Cut(SDL_Surface& surface, SDL_Rect part) {
    SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!cut) return cut;
    SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(&surface, &part, cut.get(), nullptr);
    return cut;
}

// Multiplies the tint into the ARGB8888 pixels; true when any pixel is left less than opaque.
bool BakeTint(SDL_Surface& surface, Rgba8 tint) {
    bool transparent = false;
    for (int y = 0; y < surface.h; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so each row's start is
        // computed in bytes.
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + size_t(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            uint32_t p = row[x];
            // The division rounds down: 200 with a tint of 128 gives 100. A tint of 255 leaves the
            // channel unchanged, so an opaque picture stays opaque.
            uint32_t a = (p >> 24) * tint.a / 255, r = (p >> 16 & 255) * tint.r / 255;
            uint32_t g = (p >> 8 & 255) * tint.g / 255, b = (p & 255) * tint.b / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
            transparent = transparent || a < 255;
        }
    }
    return transparent;
}

// A texture of the format holding the surface's pixels; null when SDL refuses.
TexturePtr Upload(SDL_Renderer* renderer, SDL_Surface& surface, Uint32 format) {
    // SDL_UpdateTexture does no conversion: the pixels must already be in the texture's format.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, format, 0));
    if (!converted) return nullptr;
    TexturePtr texture(
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h));
    if (texture && SDL_UpdateTexture(texture.get(), nullptr, converted->pixels, converted->pitch) != 0)
        texture.reset();
    return texture;
}

SDL_Color ToSdl(Rgba8 c) {
    return {c.r, c.g, c.b, c.a};
}

long Area(const SDL_Rect& r) {
    return long(r.w) * r.h;
}

}  // namespace

BareSdlLoop::BareSdlLoop(SDL_Renderer* renderer, uint32_t targetFormat, const RenderQueue& queue,
                         const PixelMapping& mapping, const std::string& fontFile, Style style)
    : _renderer(renderer),
      _targetFormat(targetFormat),
      _style(style),
      _mapping(mapping),
      _texts(renderer, fontFile) {
    std::vector<RenderQueue::Item> items = queue.Sorted();
    // Items are in drawing order, so those before the first visible one are skipped before any
    // raster is made for them.
    for (size_t i = FirstVisible(queue, items); i < items.size(); ++i) {
        const RenderQueue::Item& item = items[i];
        if (item.kind == RenderQueue::Item::Quad) Add(queue.quads[item.index]);
        if (item.kind == RenderQueue::Item::Mesh) Add(queue.meshes[item.index]);
        if (item.kind == RenderQueue::Item::Text) Add(queue.texts[item.index]);
    }
    // This must follow the loop, since the test for opacity reads the blend modes of finished
    // textures.
    if (_style == Style::Fair) DropHidden();
}

// A scene drawn by hand leaves out what an opaque picture over the whole screen hides.
void BareSdlLoop::DropHidden() {
    // Going from the top down finds the last covering picture, which hides the most. The test
    // comes before the decrement, so the unsigned index stops at 0.
    for (size_t i = _ops.size(); i-- > 0;) {
        const Op& op = _ops[i];
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (op.kind != Op::Copy || SDL_GetTextureBlendMode(op.texture, &blend) != 0 ||
            blend != SDL_BLENDMODE_NONE)
            continue;
        const SDL_Rect& r = op.dst;
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= int(_mapping.width) && r.y + r.h >= int(_mapping.height)) {
            // Operation i itself stays and becomes the first; as it covers the whole output, no
            // clear is needed.
            _ops.erase(_ops.begin(), _ops.begin() + std::ptrdiff_t(i));
            _clear = false;
            return;
        }
    }
}

// The last unrotated opaque fill over the whole output hides everything before it.
size_t BareSdlLoop::FirstVisible(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items) {
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].kind != RenderQueue::Item::Quad) continue;
        const DrawQuad& q = queue.quads[items[i].index];
        // A sprite's opacity is not known before it is rasterised, so sprites are passed over here
        // and left to DropHidden.
        if (q.sprite || ToByte(q.color.a) < 255 || q.rotation != 0) continue;
        SDL_Rect r = Whole(QuadPlacement::Of(q, _mapping).dst);
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= int(_mapping.width) && r.y + r.h >= int(_mapping.height)) {
            _clear = false;
            return i;
        }
    }
    // With nothing covering the output all items are kept, and _clear is left as it was.
    return 0;
}

// The target's own format for an opaque raster, so it is copied as it is; the same channels with
// alpha for a see-through one.
uint32_t BareSdlLoop::FormatFor(bool transparent) const {
    if (_style == Style::AsFirstWritten) return Uint32(SDL_PIXELFORMAT_ARGB8888);
    if (!transparent) return _targetFormat;
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    SDL_PixelFormatEnumToMasks(_targetFormat, &bits, &r, &g, &b, &a);
    // A target that already has alpha, or is not 32 bits wide, is used unchanged.
    if (a != 0 || bits != 32) return _targetFormat;
    // The bits no colour uses become alpha: for RGB888 the masks leave 0xFF000000, which gives
    // ARGB8888.
    Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
    return withAlpha == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_ARGB8888) : withAlpha;
}

SDL_Texture* BareSdlLoop::Raster(const std::string& path, int width, int height, Rgba8 tint,
                                 const SDL_Rect& part) {
    // The tint is part of the key because it is baked into the pixels: one picture in two tints
    // needs two textures.
    RasterKey key{path, width, height, tint.Packed(), part.x, part.y, part.w, part.h};
    auto found = _rasters.find(key);
    if (found != _rasters.end()) return found->second.get();
    SurfacePtr surface = LoadAt(path, width, height);
    if (surface && (part.w != width || part.h != height)) surface = Cut(*surface, part);
    TexturePtr texture;
    if (surface) {
        bool transparent = BakeTint(*surface, tint);
        texture = Upload(_renderer, *surface, FormatFor(transparent));
        if (texture) {
            // An opaque raster is copied without blending, which gives the same pixels for less
            // work.
            SDL_SetTextureBlendMode(texture.get(), transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            // Turned pictures keep smooth edges, as ours do.
            if (_style == Style::Fair) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
    }
    if (!texture) ++_failed;
    // A failure is stored too, as a null texture, so the same request is neither tried nor counted
    // again. The map owns the texture and callers get a plain pointer.
    return _rasters.emplace(key, std::move(texture)).first->second.get();
}

void BareSdlLoop::AddFill(const DrawQuad& quad, const SDL_Rect& dst, bool turned) {
    Rgba8 color = ToRgba8(quad.color);
    // SDL_RenderFillRect can not turn a rectangle, so a turned fill is made of two triangles
    // instead.
    if (!turned) {
        Op& op = _ops.emplace_back(Op::Fill);
        op.dst = dst;
        op.color = color;
        return;
    }
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must come in
    // order around the quad.
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
    Op op{Op::Geometry};
    op.indices.assign(QUAD_INDICES, QUAD_INDICES + 6);
    for (SDL_FPoint corner : QuadPlacement::Of(quad, _mapping).Corners())
        op.vertices.push_back({corner, ToSdl(color), {0, 0}});
    _ops.push_back(std::move(op));
}

void BareSdlLoop::Add(const DrawQuad& quad) {
    Rgba8 color = ToRgba8(quad.color);
    if (color.a == 0 || quad.size.x == 0 || quad.size.y == 0) return;
    QuadPlacement place = QuadPlacement::Of(quad, _mapping);
    if (!place.OnScreen(_mapping.width, _mapping.height)) return;
    SDL_Rect dst = Whole(place.dst);
    // Rounding can leave a thin quad with no pixels: a width of 0.4 becomes 0.
    if (dst.w <= 0 || dst.h <= 0) return;
    bool turned = place.angle != 0 || place.flip != SDL_FLIP_NONE;
    if (!quad.sprite) return AddFill(quad, dst, turned);
    // A part of the picture: the whole is rasterised so that the part covers dst exactly.
    bool whole = IsWholeUv(quad.uv);
    // A part with uv.w 0.25 drawn 100 pixels wide needs the whole picture 400 wide.
    int w = whole ? dst.w : int(std::lround(float(dst.w) / quad.uv.w));
    int h = whole ? dst.h : int(std::lround(float(dst.h) / quad.uv.h));
    SDL_Rect src = whole ? SDL_Rect{0, 0, w, h} : SourceRect(quad.uv, w, h);
    Op op{turned ? Op::CopyEx : Op::Copy};
    // A turned picture is not cropped, because its dst is the rectangle before turning and not the
    // area it covers on screen.
    if (_style == Style::Fair && !turned) {
        // Only what is on screen is rasterised, and that alone decides the blending.
        SDL_Rect output{0, 0, int(_mapping.width), int(_mapping.height)}, shown, held;
        if (!SDL_IntersectRect(&dst, &output, &shown)) return;
        // Moves the visible rectangle into the raster's pixels: dst.x -30 with width 100 shows 70
        // pixels from screen x 0, which start at src.x + 30.
        SDL_Rect wanted{src.x + shown.x - dst.x, src.y + shown.y - dst.y, shown.w, shown.h};
        if (!SDL_IntersectRect(&wanted, &src, &held)) return;
        src = held;
        // If wanted runs past src, dst shrinks by the same pixels, so the copy stays one to one.
        dst = {shown.x + held.x - wanted.x, shown.y + held.y - wanted.y, held.w, held.h};
        op.texture = Raster(quad.sprite->path, w, h, color, src);
    } else {
        // The raster holds the whole picture here, so a part is picked by src at drawing time.
        op.texture = Raster(quad.sprite->path, w, h, color, {0, 0, w, h});
        op.wholeSource = whole;
        op.src = src;
    }
    // Raster has already counted the failure, so the quad is just left out.
    if (!op.texture) return;
    // Only Count reads the colour of a picture, as its pixels are already tinted.
    op.color = color;
    op.dst = dst;
    op.angle = place.angle;
    op.flip = place.flip;
    op.centre = {int(std::lround(place.centre.x)), int(std::lround(place.centre.y))};
    _ops.push_back(std::move(op));
}

void BareSdlLoop::Add(const DrawMesh& mesh) {
    if (mesh.vertices.empty()) return;
    Op op{Op::Geometry};
    op.indices = mesh.indices;
    if (mesh.sprite) {
        float scale = _mapping.Scale(mesh.space);
        int w = int(std::lround(mesh.sprite->width * scale)),
            h = int(std::lround(mesh.sprite->height * scale));
        // Vertex colours tint a mesh while it is drawn, so no tint from them is baked in.
        op.texture = Raster(mesh.sprite->path, w, h, Rgba8{}, {0, 0, w, h});
        if (!op.texture) return;
        // Raster turns blending off for an opaque picture, but vertex colours can still make the
        // mesh see-through.
        SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
    }
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = _mapping.ToPixels(v.position, mesh.space);
        // v is flipped because SDL counts it from the top: 0.25 becomes 0.75.
        op.vertices.push_back({{p.x, p.y}, ToSdl(ToRgba8(v.color)), {v.uv.x, 1 - v.uv.y}});
    }
    _ops.push_back(std::move(op));
}

void BareSdlLoop::Add(const DrawText& text) {
    TextTextures::Entry* entry = TextPlacement::Texture(_texts, text, _mapping);
    if (!entry) return;
    TextPlacement place = TextPlacement::Of(text, _mapping, entry->width, entry->height);
    Op op{text.rotation != 0 ? Op::CopyEx : Op::Copy};
    // The text cache keeps ownership of the texture.
    op.texture = entry->texture.get();
    op.dst = Whole(place.dst);
    // SDL turns clockwise for a positive angle, so the sign is reversed.
    op.angle = -text.rotation;
    op.centre = {int(std::lround(place.centre.x)), int(std::lround(place.centre.y))};
    _ops.push_back(std::move(op));
}

BareSdlLoop::Counts BareSdlLoop::Count() const {
    Counts n;
    for (const Op& op : _ops) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // An operation without a texture keeps the blended default; for a fill the colour's alpha
        // decides instead.
        if (op.texture) SDL_GetTextureBlendMode(op.texture, &blend);
        bool opaque = op.kind == Op::Fill ? op.color.a == 255 : blend == SDL_BLENDMODE_NONE;
        if (op.kind == Op::Copy) ++(opaque ? n.opaqueCopies : n.blendedCopies);
        if (op.kind == Op::CopyEx) ++n.turnedCopies;
        if (op.kind == Op::Fill) ++(opaque ? n.opaqueFills : n.blendedFills);
        if (op.kind == Op::Geometry) ++n.geometry;
        // The area is that of the rectangle before turning.
        if (op.kind == Op::CopyEx) n.turnedPixels += Area(op.dst);
        // These counts overlap the others: a copy with a see-through tint is also counted among
        // the blended copies.
        if (op.kind != Op::Fill && op.color.a < 255) {
            ++n.seeThroughTints;
            n.seeThroughPixels += Area(op.dst);
        }
        if (op.kind == Op::Copy || op.kind == Op::Fill)
            (opaque ? n.opaquePixels : n.blendedPixels) += Area(op.dst);
    }
    return n;
}

void BareSdlLoop::Frame() {
    if (_clear) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    for (const Op& op : _ops) {
        // A null source copies the whole texture.
        const SDL_Rect* src = op.wholeSource ? nullptr : &op.src;
        switch (op.kind) {
            case Op::Copy:
                SDL_RenderCopy(_renderer, op.texture, src, &op.dst);
                break;
            case Op::CopyEx:
                SDL_RenderCopyEx(_renderer, op.texture, src, &op.dst, op.angle, &op.centre, op.flip);
                break;
            case Op::Fill:
                // The renderer keeps its blend mode between calls, so each fill and mesh sets its
                // own.
                SDL_SetRenderDrawBlendMode(_renderer,
                                           op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRect(_renderer, &op.dst);
                break;
            case Op::Geometry:
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                // Without indices SDL takes the vertices in order, three to a triangle.
                SDL_RenderGeometry(_renderer, op.texture, op.vertices.data(), int(op.vertices.size()),
                                   op.indices.empty() ? nullptr : op.indices.data(), int(op.indices.size()));
                break;
        }
    }
    // SDL may batch its calls; the flush hands them over within this frame, without presenting.
    SDL_RenderFlush(_renderer);
}

}  // namespace mj
