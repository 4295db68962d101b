#include "SceneRenderer.h"

#include <cmath>

#include "TextPlacement.h"

namespace mj {

namespace {

SDL_Color ToSdl(Rgba8 c) {
    return {c.r, c.g, c.b, c.a};
}

// Pixel size of the whole picture so that the drawn part gets the pixels it covers, in the sprite's
// own proportions so one raster serves every draw of it.
Vec2 RasterSize(const Sprite& sprite, Vec2 drawnPixels, const Rect& uv) {
    float kx = uv.w > 0 && sprite.width > 0 ? drawnPixels.x / (uv.w * sprite.width) : 0;
    float ky = uv.h > 0 && sprite.height > 0 ? drawnPixels.y / (uv.h * sprite.height) : 0;
    float k = std::max(kx, ky);
    return {sprite.width * k, sprite.height * k};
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

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Camera& camera, int width, int height,
                             std::string fontFile)
    : _renderer(renderer),
      _camera(&camera),
      _width(width),
      _height(height),
      _sprites(renderer),
      _texts(renderer, std::move(fontFile)) {}

void SceneRenderer::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == _renderer) return;
    _renderer = renderer;
    _sprites = SpriteTextures(renderer);
    _texts.Clear();
    _texts.SetRenderer(renderer);
}

void SceneRenderer::SetOutputSize(int width, int height) {
    _width = width;
    _height = height;
}

void SceneRenderer::Clear() {
    Rgba8 c = ToRgba8(_clearColor);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
    // Plain fills and uncoloured meshes blend with the draw mode.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Render(const RenderQueue& queue) {
    if (!_renderer) return;
    _mapping = PixelMapping::For(*_camera, _width, _height);
    Clear();
    if (AlreadyInOrder(queue.items))
        DrawItems(queue, queue.items);
    else
        DrawItems(queue, queue.Sorted());
    _texts.EndFrame();
}

void SceneRenderer::DrawItems(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items) {
    for (const RenderQueue::Item& item : items) {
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
    Vec2 need = RasterSize(*quad.sprite, {place.dst.w, place.dst.h}, quad.uv);
    SpriteTextures::Entry* entry = _sprites.Get(*quad.sprite, need.x, need.y);
    if (!entry) return;
    ApplyTint(*entry, ToRgba8(quad.color));
    SDL_Rect src;
    const SDL_Rect* srcPtr = nullptr;
    if (!IsWholeUv(quad.uv)) {
        src = SourceRect(quad.uv, entry->width, entry->height);
        srcPtr = &src;
    }
    SDL_RenderCopyExF(_renderer, entry->texture.get(), srcPtr, &place.dst, place.angle, &place.centre,
                      place.flip);
}

void SceneRenderer::DrawFilled(const DrawQuad& quad, const QuadPlacement& place) {
    Rgba8 c = ToRgba8(quad.color);
    if (place.angle == 0) {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &place.dst);
        return;
    }
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
    std::array<SDL_FPoint, 4> corners = place.Corners();
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], ToSdl(c), {0, 0}};
    SDL_RenderGeometry(_renderer, nullptr, vertices, 4, QUAD_INDICES, 6);
}

void SceneRenderer::Draw(const DrawMesh& mesh) {
    if (mesh.vertices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (mesh.sprite) {
        float scale = _mapping.Scale(mesh.space);
        SpriteTextures::Entry* entry =
            _sprites.Get(*mesh.sprite, mesh.sprite->width * scale, mesh.sprite->height * scale);
        if (!entry) return;
        ApplyTint(*entry, Rgba8{});
        texture = entry->texture.get();
    }
    _vertices.clear();
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = _mapping.ToPixels(v.position, mesh.space);
        _vertices.push_back({{p.x, p.y}, ToSdl(ToRgba8(v.color)), {v.uv.x, 1 - v.uv.y}});
    }
    const int* indices = mesh.indices.empty() ? nullptr : mesh.indices.data();
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), int(_vertices.size()), indices,
                       int(mesh.indices.size()));
}

void SceneRenderer::Draw(const DrawText& text) {
    TextTextures::Entry* entry = TextPlacement::Texture(_texts, text, _mapping);
    if (!entry) return;
    TextPlacement place = TextPlacement::Of(text, _mapping, entry->width, entry->height);
    SDL_RenderCopyExF(_renderer, entry->texture.get(), nullptr, &place.dst, -text.rotation, &place.centre,
                      SDL_FLIP_NONE);
}

}  // namespace mj
