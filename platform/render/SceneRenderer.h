#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "PixelMapping.h"
#include "QuadPlacement.h"
#include "SpriteTextures.h"
#include "TextTextures.h"
#include "core/Camera.h"
#include "core/RenderQueue.h"
#include "core/TexturePreparer.h"

namespace mj {

// Draws a frame's RenderQueue with an SDL renderer it does not own. Does not present. While it
// lives it is the platform's texture preparer, unless another renderer already is.
class SceneRenderer : public TexturePreparer {
  public:
    // What a frame asked of SDL, for telling which paths the draws took.
    struct Counts {
        int plainCopies = 0;    // SDL_RenderCopy at the raster's own size
        int scaledCopies = 0;   // SDL_RenderCopy at another size
        int resizedCopies = 0;  // plain copies of a raster resampled to a size it is often drawn at
        int turnedCopies = 0;   // SDL_RenderCopyEx: rotated or flipped
        int bandCopies = 0;     // the parts of plain copies drawn band by band
        int opaqueFills = 0;    // fills without blending
        int blendedFills = 0;
        int veils = 0;              // large see-through fills drawn as a solid picture
        int skippedUnderCover = 0;  // items hidden by an opaque full-screen item on top
        bool cleared = false;       // false when an opaque full-screen item covers the output
    };

    SceneRenderer(SDL_Renderer* renderer, const Camera& camera, int width, int height, std::string fontFile);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Drops every texture, which belong to the old renderer: call it while that one still exists.
    void SetRenderer(SDL_Renderer* renderer);
    void SetOutputSize(int width, int height);
    // While set, a black fill over the whole output (the fade's cover) shows picture instead, as
    // opaque as the fill: the start-up fades the menu in from the title. The picture is opaque,
    // as large as the output, and stays the caller's.
    void SetCoverPicture(SDL_Texture* picture) { _coverPicture = picture; }
    void SetClearColor(Color color) { _clearColor = color; }

    void Render(const RenderQueue& queue);
    void PrepareTextures(const RenderQueue& queue) override;
    bool PrepareSome() override;

    const PixelMapping& Mapping() const { return _mapping; }
    const SpriteTextures& Sprites() const { return _sprites; }
    const TextTextures& Texts() const { return _texts; }
    // Of the last Render.
    const Counts& LastCounts() const { return _counts; }

  private:
    void Clear();
    std::optional<SDL_Rect> ShownPart(const QuadPlacement& place, const Rect& uv) const;
    void DrawItems(const RenderQueue& queue, const std::vector<RenderQueue::Item>& items);
    bool Covers(const RenderQueue& queue, const RenderQueue::Item& item) const;
    void Draw(const DrawQuad& quad);
    void DrawSprite(const DrawQuad& quad, const QuadPlacement& place);
    bool DrawCoverPicture(const SDL_Rect& at, Rgba8 colour);
    void CopyInBands(SpriteTextures::Entry& entry, const SDL_Rect& src, const SDL_Rect& at);
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, const QuadPlacement& place,
              bool exact);
    void SetDrawBlend(SDL_BlendMode mode);
    bool DrawVeil(const SDL_Rect& at, Rgba8 colour);
    void DrawFilled(const DrawQuad& quad, const QuadPlacement& place);
    SDL_Point MeshPictureSize(const DrawMesh& mesh) const;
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
    SDL_BlendMode _drawBlend = SDL_BLENDMODE_BLEND;
    // A solid tile for large see-through fills such as the fade: copying it with alpha modulation
    // is several times faster than the renderer's blended fill.
    static constexpr int VEIL_TILE = 256;
    TexturePtr _veil;
    Rgba8 _veilColour{};
    Counts _counts;
    SDL_Texture* _coverPicture = nullptr;
};

}  // namespace mj
