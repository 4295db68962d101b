#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "TextPlacement.h"
#include "core/Services.h"

namespace mj {

namespace {

SDL_Color ToSdl(Rgba8 c) {
    return {c.r, c.g, c.b, c.a};
}

// True when sorting could not change the order: world before screen, orders never falling within
// each. Most frames are like this, and then the sort and its copy are skipped.
bool AlreadyInOrder(const std::vector<RenderQueue::Item>& items) {
    for (size_t i = 1; i < items.size(); ++i) {
        const RenderQueue::Item& a = items[i - 1];
        const RenderQueue::Item& b = items[i];
        if (a.space != b.space ? a.space == RenderSpace::Screen : b.sortingOrder < a.sortingOrder)
            return false;
    }
    return true;
}

}  // namespace

// For a sprite drawn unturned and unmirrored whole, the part of its picture inside the output.
std::optional<SDL_Rect> SceneRenderer::ShownPart(const QuadPlacement& place, const Rect& uv) const {
    if (place.angle != 0 || place.flip != SDL_FLIP_NONE || !IsWholeUv(uv)) return std::nullopt;
    SDL_Rect at = Snapped(place.dst), output{0, 0, _width, _height}, shown;
    if (!SDL_IntersectRect(&at, &output, &shown)) return std::nullopt;
    return SDL_Rect{shown.x - at.x, shown.y - at.y, shown.w, shown.h};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Camera& camera, int width, int height,
                             std::string fontFile)
    : _renderer(renderer),
      _camera(&camera),
      _width(width),
      _height(height),
      _sprites(renderer),
      _texts(renderer, std::move(fontFile)) {
    if (!Platform().textures) Platform().textures = this;
}

SceneRenderer::~SceneRenderer() {
    if (Platform().textures == this) Platform().textures = nullptr;
}

void SceneRenderer::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == _renderer) return;
    _renderer = renderer;
    _sprites = SpriteTextures(renderer);
    _veil.reset();
    _texts.Clear();
    _texts.SetRenderer(renderer);
}

void SceneRenderer::SetOutputSize(int width, int height) {
    _width = width;
    _height = height;
}

void SceneRenderer::SetDrawBlend(SDL_BlendMode mode) {
    if (mode == _drawBlend) return;
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    _drawBlend = mode;
}

void SceneRenderer::Clear() {
    Rgba8 c = ToRgba8(_clearColor);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
    // Plain fills and uncoloured meshes blend with the draw mode.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _drawBlend = SDL_BLENDMODE_BLEND;
}

void SceneRenderer::Render(const RenderQueue& queue) {
    if (!_renderer) return;
    _mapping = PixelMapping::For(*_camera, _width, _height);
    _counts = {};
    if (AlreadyInOrder(queue.items))
        DrawItems(queue, queue.items);
    else
        DrawItems(queue, queue.Sorted());
    _texts.EndFrame();
    _sprites.EndFrame();
}

void SceneRenderer::PrepareTextures(const RenderQueue& queue) {
    if (!_renderer) return;
    _mapping = PixelMapping::For(*_camera, _width, _height);
    _sprites.StartPreparing();
    // Quads still see-through now are about to fade in, so they are made ready too.
    for (const DrawQuad& quad : queue.quads) {
        if (!quad.sprite) continue;
        QuadPlacement place = QuadPlacement::Of(quad, _mapping);
        SDL_Point size = PictureSize(place.dst, quad.uv);
        if (size.x <= 0 || size.y <= 0 || !place.OnScreen(float(_width), float(_height))) continue;
        std::optional<SDL_Rect> shown = ShownPart(place, quad.uv);
        // A see-through picture may be fading in: its opaque raster is made too.
        Rgba8 tint = ToRgba8(quad.color), opaque = tint;
        opaque.a = 255;
        _sprites.Prepare(*quad.sprite, size.x, size.y, opaque, shown ? &*shown : nullptr);
        if (tint.a != 255 && tint.a != 0)
            _sprites.Prepare(*quad.sprite, size.x, size.y, tint, shown ? &*shown : nullptr);
    }
    for (const DrawMesh& mesh : queue.meshes) {
        if (!mesh.sprite) continue;
        SDL_Point size = MeshPictureSize(mesh);
        _sprites.Prepare(*mesh.sprite, size.x, size.y, Rgba8{});
    }
    _sprites.FinishPreparing();
    for (const DrawText& text : queue.texts)
        _texts.Get(text.text, RoundToInt(text.fontSize * _mapping.Scale(text.space)), ToRgba8(text.color),
                   text.align);
}

bool SceneRenderer::PrepareSome() {
    return _renderer && _sprites.PrepareSome();
}

// An opaque item over the whole output hides everything drawn before it.
bool SceneRenderer::Covers(const RenderQueue& queue, const RenderQueue::Item& item) const {
    if (item.kind != RenderQueue::Item::Quad) return false;
    const DrawQuad& quad = queue.quads[item.index];
    Rgba8 tint = ToRgba8(quad.color);
    if (tint.a != 255 || quad.rotation != 0) return false;
    // Most items are asked, so the many far smaller than the output go before any placing: with
    // its edges rounded, a quad more than a pixel smaller can not reach both sides.
    float scale = _mapping.Scale(quad.space);
    if (std::fabs(quad.size.x) * scale + 1 < float(_width) ||
        std::fabs(quad.size.y) * scale + 1 < float(_height))
        return false;
    QuadPlacement place = QuadPlacement::Of(quad, _mapping);
    if (place.angle != 0) return false;
    SDL_Rect at = Snapped(place.dst);
    if (at.x > 0 || at.y > 0 || at.x + at.w < _width || at.y + at.h < _height) return false;
    if (!quad.sprite) return true;
    if (!IsWholeUv(quad.uv)) return false;
    std::optional<SDL_Rect> shown = ShownPart(place, quad.uv);
    const SpriteTextures::Entry* entry =
        _sprites.Find(*quad.sprite, at.w, at.h, tint, shown ? &*shown : nullptr);
    return entry && entry->opaque;
}

void SceneRenderer::DrawItems(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items) {
    size_t first = items.size();
    while (first > 0 && !Covers(queue, items[first - 1])) --first;
    if (first > 0) --first;
    _counts.skippedUnderCover = int(first);
    // Under an opaque picture over the whole output, clearing would only be painted over.
    bool covered = first < items.size() && Covers(queue, items[first]);
    if (covered) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _drawBlend = SDL_BLENDMODE_BLEND;
    } else {
        Clear();
    }
    _counts.cleared = !covered;
    for (size_t i = first; i < items.size(); ++i) {
        const RenderQueue::Item& item = items[i];
        switch (item.kind) {
            case RenderQueue::Item::Quad:
                Draw(queue.quads[item.index]);
                break;
            case RenderQueue::Item::Mesh:
                Draw(queue.meshes[item.index]);
                break;
            case RenderQueue::Item::Text:
                Draw(queue.texts[item.index]);
                break;
        }
    }
}

void SceneRenderer::Draw(const DrawQuad& quad) {
    if (ToByte(quad.color.a) == 0 || quad.size.x == 0 || quad.size.y == 0) return;
    QuadPlacement place = QuadPlacement::Of(quad, _mapping);
    if (!place.OnScreen(float(_width), float(_height))) return;
    if (quad.sprite)
        DrawSprite(quad, place);
    else
        DrawFilled(quad, place);
}

void SceneRenderer::DrawSprite(const DrawQuad& quad, const QuadPlacement& place) {
    SDL_Point size = PictureSize(place.dst, quad.uv);
    if (size.x <= 0 || size.y <= 0) return;
    Rgba8 tint = ToRgba8(quad.color);
    std::optional<SDL_Rect> shown = ShownPart(place, quad.uv);
    SpriteTextures::Entry* entry =
        _sprites.Get(*quad.sprite, size.x, size.y, tint, shown ? &*shown : nullptr);
    if (!entry) return;
    // What the raster has baked in is not modulated again.
    Rgba8 modulation = tint;
    if (SameColour(entry->baked, tint))
        modulation = {255, 255, 255, entry->baked.a == tint.a ? uint8_t(255) : tint.a};
    ApplyModulation(*entry, modulation);
    bool exact = entry->width == size.x && entry->height == size.y;
    SDL_Rect at = Snapped(place.dst);
    SDL_Rect src = SourceRect(quad.uv, entry->width, entry->height);
    // The part keeps its raster's pixel count, so rounding can not make it a scaled copy.
    if (exact) at = {at.x, at.y, src.w, src.h};
    // A raster of part of the picture is only ever drawn exact, unturned and whole.
    const SDL_Rect& part = entry->part;
    if (part.x != 0 || part.y != 0 || part.w != entry->width || part.h != entry->height) {
        SDL_Rect held;
        if (!SDL_IntersectRect(&src, &part, &held)) return;
        at = {at.x + held.x - src.x, at.y + held.y - src.y, held.w, held.h};
        src = {held.x - part.x, held.y - part.y, held.w, held.h};
    }
    bool unturned = place.angle == 0 && place.flip == SDL_FLIP_NONE;
    if (exact && unturned && !entry->bands.empty() && entry->modulation.a == 255)
        return CopyInBands(*entry, src, at);
    if (!exact && unturned && IsWholeUv(quad.uv))
        if (SDL_Texture* resized = _sprites.Resized(*entry, at.w, at.h)) {
            SDL_RenderCopy(_renderer, resized, nullptr, &at);
            ++_counts.resizedCopies;
            return;
        }
    Copy(entry->texture.get(), &src, at, place, exact);
}

// src and at are the same size. Each band's empty sides are left out and its solid middle is
// copied without blending.
void SceneRenderer::CopyInBands(SpriteTextures::Entry& entry, const SDL_Rect& src, const SDL_Rect& at) {
    SDL_Texture* texture = entry.texture.get();
    auto copy = [&](int left, int right, int top, int bottom, SDL_BlendMode blend) {
        if (right <= left) return;
        if (blend != entry.blend) SDL_SetTextureBlendMode(texture, blend);
        entry.blend = blend;
        SDL_Rect from{left, top, right - left, bottom - top};
        SDL_Rect to{at.x + left - src.x, at.y + top - src.y, from.w, from.h};
        SDL_RenderCopy(_renderer, texture, &from, &to);
        ++_counts.bandCopies;
    };
    for (const RasterSpans::Band& band : entry.bands) {
        int top = std::max(band.y, src.y), bottom = std::min(band.y + band.h, src.y + src.h);
        int left = std::max(band.left, src.x), right = std::min(band.right, src.x + src.w);
        if (top >= bottom || left >= right) continue;
        int solidLeft = std::clamp(band.solidLeft, left, right);
        int solidRight = std::clamp(band.solidRight, solidLeft, right);
        copy(left, solidLeft, top, bottom, SDL_BLENDMODE_BLEND);
        copy(solidLeft, solidRight, top, bottom, SDL_BLENDMODE_NONE);
        copy(solidRight, right, top, bottom, SDL_BLENDMODE_BLEND);
    }
    ++_counts.plainCopies;
}

void SceneRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst,
                         const QuadPlacement& place, bool exact) {
    if (place.angle == 0 && place.flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(_renderer, texture, src, &dst);
        ++(exact ? _counts.plainCopies : _counts.scaledCopies);
        return;
    }
    SDL_FRect at{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
    SDL_RenderCopyExF(_renderer, texture, src, &at, place.angle, &place.centre, place.flip);
    ++_counts.turnedCopies;
}

void SceneRenderer::DrawFilled(const DrawQuad& quad, const QuadPlacement& place) {
    Rgba8 c = ToRgba8(quad.color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    if (place.angle == 0) {
        SDL_Rect at = Snapped(place.dst);
        if (DrawCoverPicture(at, c)) return;
        if (c.a != 255 && DrawVeil(at, c)) return;
        SetDrawBlend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++(c.a == 255 ? _counts.opaqueFills : _counts.blendedFills);
        SDL_RenderFillRect(_renderer, &at);
        return;
    }
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
    std::array<SDL_FPoint, 4> corners = place.Corners();
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], ToSdl(c), {0, 0}};
    SetDrawBlend(SDL_BLENDMODE_BLEND);
    ++_counts.blendedFills;
    SDL_RenderGeometry(_renderer, nullptr, vertices, 4, QUAD_INDICES, 6);
}

// An opaque picture without alpha copied with constant alpha takes the renderer's fast blend, as
// the veil does, so the title costs the frame no more than the black it stands for.
bool SceneRenderer::DrawCoverPicture(const SDL_Rect& at, Rgba8 colour) {
    if (!_coverPicture || colour.r != 0 || colour.g != 0 || colour.b != 0) return false;
    if (at.x > 0 || at.y > 0 || at.x + at.w < _width || at.y + at.h < _height) return false;
    SDL_SetTextureBlendMode(_coverPicture, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(_coverPicture, colour.a);
    SDL_Rect output{0, 0, _width, _height};
    SDL_RenderCopy(_renderer, _coverPicture, nullptr, &output);
    ++_counts.plainCopies;
    return true;
}

bool SceneRenderer::DrawVeil(const SDL_Rect& at, Rgba8 colour) {
    SDL_Rect output{0, 0, _width, _height}, shown;
    if (!SDL_IntersectRect(&at, &output, &shown) || shown.w * shown.h * 4 < _width * _height) return false;
    if (!_veil || !SameColour(_veilColour, colour)) {
        // Without an alpha channel, so the copy takes the renderer's fast constant-alpha blend.
        _veil.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_BGR888, SDL_TEXTUREACCESS_STATIC, VEIL_TILE,
                                      VEIL_TILE));
        if (!_veil) return false;
        std::vector<uint32_t> pixels(size_t(VEIL_TILE * VEIL_TILE),
                                     uint32_t(colour.b) << 16 | uint32_t(colour.g) << 8 | colour.r);
        SDL_UpdateTexture(_veil.get(), nullptr, pixels.data(), VEIL_TILE * 4);
        SDL_SetTextureBlendMode(_veil.get(), SDL_BLENDMODE_BLEND);
        _veilColour = colour;
    }
    SDL_SetTextureAlphaMod(_veil.get(), colour.a);
    // Tiles copied 1:1 keep the picture small whatever the screen.
    for (int y = shown.y; y < shown.y + shown.h; y += VEIL_TILE) {
        for (int x = shown.x; x < shown.x + shown.w; x += VEIL_TILE) {
            SDL_Rect part{x, y, std::min(VEIL_TILE, shown.x + shown.w - x),
                          std::min(VEIL_TILE, shown.y + shown.h - y)};
            SDL_Rect src{0, 0, part.w, part.h};
            SDL_RenderCopy(_renderer, _veil.get(), &src, &part);
        }
    }
    ++_counts.veils;
    return true;
}

// Triangles stretch their picture anyway, so it is rasterised at the sprite's own size.
SDL_Point SceneRenderer::MeshPictureSize(const DrawMesh& mesh) const {
    float scale = _mapping.Scale(mesh.space);
    return {RoundToInt(mesh.sprite->width * scale), RoundToInt(mesh.sprite->height * scale)};
}

void SceneRenderer::Draw(const DrawMesh& mesh) {
    if (mesh.vertices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (mesh.sprite) {
        SDL_Point size = MeshPictureSize(mesh);
        SpriteTextures::Entry* entry = _sprites.Get(*mesh.sprite, size.x, size.y, Rgba8{});
        if (!entry) return;
        ApplyModulation(*entry, Rgba8{}, true);
        texture = entry->texture.get();
    }
    _vertices.clear();
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = _mapping.ToPixels(v.position, mesh.space);
        _vertices.push_back({{p.x, p.y}, ToSdl(ToRgba8(v.color)), {v.uv.x, 1 - v.uv.y}});
    }
    const int* indices = mesh.indices.empty() ? nullptr : mesh.indices.data();
    SetDrawBlend(SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), int(_vertices.size()), indices,
                       int(mesh.indices.size()));
}

void SceneRenderer::Draw(const DrawText& text) {
    TextTextures::Entry* entry = TextPlacement::Texture(_texts, text, _mapping);
    if (!entry) return;
    TextPlacement place = TextPlacement::Of(text, _mapping, entry->width, entry->height);
    // Unrotated at its own size (not shrunk into its box): a plain copy.
    if (text.rotation == 0 && place.dst.w == float(entry->width) && place.dst.h == float(entry->height)) {
        SDL_Rect whole{RoundToInt(place.dst.x), RoundToInt(place.dst.y), entry->width, entry->height};
        SDL_RenderCopy(_renderer, entry->texture.get(), nullptr, &whole);
        ++_counts.plainCopies;
        return;
    }
    SDL_RenderCopyExF(_renderer, entry->texture.get(), nullptr, &place.dst, -text.rotation, &place.centre,
                      SDL_FLIP_NONE);
    ++_counts.turnedCopies;
}

}  // namespace mj
