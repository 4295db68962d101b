#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "ColorBytes.h"
#include "SdlHandles.h"
#include "core/Sprite.h"

namespace mj {

// Sprite pictures as textures of one renderer, one per file. SVGs are rasterised at the size the
// screen needs and redone only when a clearly larger size is asked for.
class SpriteTextures {
  public:
    // A bigger raster is made only past this factor, so slow zooms do not redo it every frame.
    static constexpr float GROW_FACTOR = 1.2f;
    // Rasters are at most this many times the output's larger side.
    static constexpr int SCREEN_FACTOR = 2;

    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        bool vector = false;
        bool failed = false;
        Rgba8 tint{};
    };

    explicit SpriteTextures(SDL_Renderer* renderer);

    // The texture for the sprite, rasterised to at least about pixelWidth x pixelHeight for the
    // whole picture (within SCREEN_FACTOR times the output's larger side); null when the file
    // cannot be loaded (logged once).
    Entry* Get(const Sprite& sprite, float pixelWidth, float pixelHeight);
    void Clear() { _entries.clear(); }
    // How many times a file was loaded or rasterised.
    int LoadCount() const { return _loads; }

  private:
    bool Load(const Sprite& sprite, Entry& entry, int width, int height);
    std::pair<int, int> RasterSize(float pixelWidth, float pixelHeight) const;

    SDL_Renderer* _renderer;
    int _maxSide = 4096;
    int _loads = 0;
    std::unordered_map<std::string, Entry> _entries;
};

// Sets the texture's colour and alpha modulation unless it already has it.
void ApplyTint(SpriteTextures::Entry& entry, Rgba8 tint);

}  // namespace mj
