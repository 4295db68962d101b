#include "BareSdlLoop.h"

#include <SDL_image.h>

#include <cmath>

#include "render/QuadPlacement.h"
#include "render/TextPlacement.h"

namespace mj {

namespace {

SDL_Rect Whole(const SDL_FRect& r) {
    return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
}

SurfacePtr LoadAt(const std::string& path, int width, int height) {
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
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (loaded->w == width && loaded->h == height)
        SDL_BlitSurface(loaded.get(), nullptr, exact.get(), nullptr);
    else
        SDL_BlitScaled(loaded.get(), nullptr, exact.get(), nullptr);
    return exact;
}

// Multiplies the tint into the pixels; true when any pixel is left less than opaque.
bool BakeTint(SDL_Surface& surface, Rgba8 tint) {
    bool transparent = false;
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            uint32_t p = row[x];
            uint32_t a = (p >> 24) * tint.a / 255, r = (p >> 16 & 255) * tint.r / 255;
            uint32_t g = (p >> 8 & 255) * tint.g / 255, b = (p & 255) * tint.b / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
            transparent = transparent || a < 255;
        }
    }
    return transparent;
}

SDL_Color ToSdl(Rgba8 c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

BareSdlLoop::BareSdlLoop(SDL_Renderer* renderer, const RenderQueue& queue, const PixelMapping& mapping,
                         const std::string& fontFile)
    : _renderer(renderer), _mapping(mapping), _texts(renderer, fontFile) {
    std::vector<RenderQueue::Item> items = queue.Sorted();
    for (size_t i = FirstVisible(queue, items); i < items.size(); ++i) {
        const RenderQueue::Item& item = items[i];
        if (item.kind == RenderQueue::Item::Quad) Add(queue.quads[item.index]);
        if (item.kind == RenderQueue::Item::Mesh) Add(queue.meshes[item.index]);
        if (item.kind == RenderQueue::Item::Text) Add(queue.texts[item.index]);
    }
}

// The last unrotated opaque fill over the whole output hides everything before it.
size_t BareSdlLoop::FirstVisible(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items) {
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].kind != RenderQueue::Item::Quad) continue;
        const DrawQuad& q = queue.quads[items[i].index];
        if (q.sprite || ToByte(q.color.a) < 255 || q.rotation != 0) continue;
        SDL_Rect r = Whole(QuadPlacement::Of(q, _mapping).dst);
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= int(_mapping.width) && r.y + r.h >= int(_mapping.height)) {
            _clear = false;
            return i;
        }
    }
    return 0;
}

SDL_Texture* BareSdlLoop::Raster(const std::string& path, int width, int height, Rgba8 tint) {
    RasterKey key{path, width, height, tint.Packed()};
    auto found = _rasters.find(key);
    if (found != _rasters.end()) return found->second.get();
    SurfacePtr surface = LoadAt(path, width, height);
    TexturePtr texture;
    if (surface) {
        bool transparent = BakeTint(*surface, tint);
        texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
        SDL_SetTextureBlendMode(texture.get(), transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    return _rasters.emplace(key, std::move(texture)).first->second.get();
}

void BareSdlLoop::Add(const DrawQuad& quad) {
    Rgba8 color = ToRgba8(quad.color);
    if (color.a == 0 || quad.size.x == 0 || quad.size.y == 0) return;
    QuadPlacement place = QuadPlacement::Of(quad, _mapping);
    if (!place.OnScreen(_mapping.width, _mapping.height)) return;
    SDL_Rect dst = Whole(place.dst);
    if (dst.w <= 0 || dst.h <= 0) return;
    bool turned = place.angle != 0 || place.flip != SDL_FLIP_NONE;
    if (!quad.sprite) {
        if (!turned) {
            Op& op = _ops.emplace_back(Op::Fill);
            op.dst = dst;
            op.color = color;
            return;
        }
        static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
        Op op{Op::Geometry};
        op.indices.assign(QUAD_INDICES, QUAD_INDICES + 6);
        for (SDL_FPoint corner : place.Corners()) op.vertices.push_back({corner, ToSdl(color), {0, 0}});
        _ops.push_back(std::move(op));
        return;
    }
    // A part of the picture: the whole is rasterised so that the part covers dst exactly.
    bool whole = IsWholeUv(quad.uv);
    int w = whole ? dst.w : int(std::lround(dst.w / quad.uv.w));
    int h = whole ? dst.h : int(std::lround(dst.h / quad.uv.h));
    SDL_Texture* texture = Raster(quad.sprite->path, w, h, color);
    if (!texture) return;
    Op op{turned ? Op::CopyEx : Op::Copy};
    op.texture = texture;
    op.dst = dst;
    op.wholeSource = whole;
    op.angle = place.angle;
    op.flip = place.flip;
    if (!whole) op.src = SourceRect(quad.uv, w, h);
    op.centre = {int(std::lround(place.centre.x)), int(std::lround(place.centre.y))};
    _ops.push_back(std::move(op));
}

void BareSdlLoop::Add(const DrawMesh& mesh) {
    if (mesh.vertices.empty()) return;
    Op op{Op::Geometry};
    op.indices = mesh.indices;
    if (mesh.sprite) {
        float scale = _mapping.Scale(mesh.space);
        op.texture = Raster(mesh.sprite->path, int(std::lround(mesh.sprite->width * scale)),
                            int(std::lround(mesh.sprite->height * scale)), Rgba8{});
        if (!op.texture) return;
        SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
    }
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = _mapping.ToPixels(v.position, mesh.space);
        op.vertices.push_back({{p.x, p.y}, ToSdl(ToRgba8(v.color)), {v.uv.x, 1 - v.uv.y}});
    }
    _ops.push_back(std::move(op));
}

void BareSdlLoop::Add(const DrawText& text) {
    TextTextures::Entry* entry = TextPlacement::Texture(_texts, text, _mapping);
    if (!entry) return;
    TextPlacement place = TextPlacement::Of(text, _mapping, entry->width, entry->height);
    Op op{text.rotation != 0 ? Op::CopyEx : Op::Copy};
    op.texture = entry->texture.get();
    op.dst = Whole(place.dst);
    op.angle = -text.rotation;
    op.centre = {int(std::lround(place.centre.x)), int(std::lround(place.centre.y))};
    _ops.push_back(std::move(op));
}

void BareSdlLoop::Frame() {
    if (_clear) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    for (const Op& op : _ops) {
        const SDL_Rect* src = op.wholeSource ? nullptr : &op.src;
        switch (op.kind) {
            case Op::Copy:
                SDL_RenderCopy(_renderer, op.texture, src, &op.dst);
                break;
            case Op::CopyEx:
                SDL_RenderCopyEx(_renderer, op.texture, src, &op.dst, op.angle, &op.centre, op.flip);
                break;
            case Op::Fill:
                SDL_SetRenderDrawBlendMode(_renderer,
                                           op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderFillRect(_renderer, &op.dst);
                break;
            case Op::Geometry:
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(_renderer, op.texture, op.vertices.data(), int(op.vertices.size()),
                                   op.indices.empty() ? nullptr : op.indices.data(), int(op.indices.size()));
                break;
        }
    }
    SDL_RenderFlush(_renderer);
}

}  // namespace mj
