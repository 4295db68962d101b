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
// careful hand-written game would make. Every sprite is rasterised from the same file at exactly
// the whole pixels it covers, only the part of it on screen, with its tint baked in, in the
// target's pixel format; it is blended only when that part has transparent pixels, and drawn with
// SDL_RenderCopy unless rotated or flipped. Opaque fills are not blended; nothing under the last
// opaque full-screen fill or picture is drawn. Texts come from the same text cache as ours.
//
// Style::AsFirstWritten keeps the loop as it first was, for the old figures: rasters in ARGB8888
// whatever the target, and whole pictures, blended if any pixel of the whole is transparent;
// only fills hide what is under them.
class BareSdlLoop {
  public:
    enum class Style { Fair, AsFirstWritten };
    // What a frame draws, by kind, and how many output pixels each kind covers.
    struct Counts {
        int opaqueCopies = 0, blendedCopies = 0, turnedCopies = 0, opaqueFills = 0, blendedFills = 0,
            geometry = 0;
        long opaquePixels = 0, blendedPixels = 0, turnedPixels = 0;
        // Pictures whose tint is see-through, baked here, which ours draws with alpha modulation.
        int seeThroughTints = 0;
        long seeThroughPixels = 0;
    };

    BareSdlLoop(SDL_Renderer* renderer, uint32_t targetFormat, const RenderQueue& queue,
                const PixelMapping& mapping, const std::string& fontFile, Style style = Style::Fair);

    void Frame();
    size_t Draws() const { return _ops.size(); }
    // Pictures that could not be loaded, whose draws are left out.
    int Failed() const { return _failed; }
    Counts Count() const;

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
        Rgba8 color{};  // of a fill, or the tint baked into a picture
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // File, whole picture's size, tint, and the part of it held.
    using RasterKey = std::tuple<std::string, int, int, uint32_t, int, int, int, int>;

    void Add(const DrawQuad& quad);
    void AddFill(const DrawQuad& quad, const SDL_Rect& dst, bool turned);
    void Add(const DrawMesh& mesh);
    void Add(const DrawText& text);
    SDL_Texture* Raster(const std::string& path, int width, int height, Rgba8 tint, const SDL_Rect& part);
    void DropHidden();
    size_t FirstVisible(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items);
    uint32_t FormatFor(bool transparent) const;

    SDL_Renderer* _renderer;
    uint32_t _targetFormat;
    Style _style;
    PixelMapping _mapping;
    TextTextures _texts;
    std::map<RasterKey, TexturePtr> _rasters;
    std::vector<Op> _ops;
    bool _clear = true;
    int _failed = 0;
};

}  // namespace mj
