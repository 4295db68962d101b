#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/RenderQueue.h"
#include "render/ColorBytes.h"
#include "render/PixelMapping.h"
#include "render/SdlHandles.h"
#include "render/TextTextures.h"

namespace mj {

// The yardstick for our renderer: a frame's draw list turned once into plain SDL calls that a
// hand-written game would make. Every sprite is rasterised from the same file at exactly the whole
// pixels it covers with its tint baked in, blended only when it has transparent pixels, and drawn
// with SDL_RenderCopy unless rotated or flipped; opaque fills are not blended; nothing under the
// last opaque full-screen fill is drawn. Texts come from the same text cache as ours.
class BareSdlLoop {
  public:
    BareSdlLoop(SDL_Renderer* renderer, const RenderQueue& queue, const PixelMapping& mapping,
                const std::string& fontFile);

    void Frame();
    size_t Draws() const { return _ops.size(); }

  private:
    struct Op {
        enum Kind { Copy, CopyEx, Fill, Geometry } kind;
        explicit Op(Kind k) : kind(k) {}
        SDL_Texture* texture = nullptr;
        SDL_Rect src{}, dst{};
        bool wholeSource = true;
        double angle = 0;
        SDL_Point centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Rgba8 color{};  // of a fill
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    using RasterKey = std::tuple<std::string, int, int, uint32_t>;

    void Add(const DrawQuad& quad);
    void Add(const DrawMesh& mesh);
    void Add(const DrawText& text);
    SDL_Texture* Raster(const std::string& path, int width, int height, Rgba8 tint);
    size_t FirstVisible(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items);

    SDL_Renderer* _renderer;
    PixelMapping _mapping;
    TextTextures _texts;
    std::map<RasterKey, TexturePtr> _rasters;
    std::vector<Op> _ops;
    bool _clear = true;
};

}  // namespace mj
