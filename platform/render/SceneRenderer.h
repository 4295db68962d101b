#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "PixelMapping.h"
#include "QuadPlacement.h"
#include "SpriteTextures.h"
#include "TextTextures.h"
#include "core/Camera.h"
#include "core/RenderQueue.h"

namespace mj {

// Draws a frame's RenderQueue with an SDL renderer it does not own. Does not present.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, const Camera& camera, int width, int height, std::string fontFile);

    // Drops every texture, which belong to the old renderer: call it while that one still exists.
    void SetRenderer(SDL_Renderer* renderer);
    void SetOutputSize(int width, int height);
    void SetClearColor(Color color) { _clearColor = color; }

    void Render(const RenderQueue& queue);

    const PixelMapping& Mapping() const { return _mapping; }
    const SpriteTextures& Sprites() const { return _sprites; }
    const TextTextures& Texts() const { return _texts; }

  private:
    void Clear();
    void DrawItems(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items);
    void Draw(const DrawQuad& quad);
    void DrawSprite(const DrawQuad& quad, const QuadPlacement& place);
    void DrawFilled(const DrawQuad& quad, const QuadPlacement& place);
    void Draw(const DrawMesh& mesh);
    void Draw(const DrawText& text);

    SDL_Renderer* _renderer;
    const Camera* _camera;
    int _width, _height;
    Color _clearColor = Color::Black();
    PixelMapping _mapping;
    SpriteTextures _sprites;
    TextTextures _texts;
    std::vector<SDL_Vertex> _vertices;
};

}  // namespace mj
