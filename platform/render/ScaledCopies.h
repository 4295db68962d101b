#pragma once

#include <cstdint>
#include <vector>

#include "SdlHandles.h"

namespace mj {

// Copies of one raster resampled to other sizes, for the software renderer. A picture whose size
// keeps changing (a flickering engine flame) is otherwise resampled into a scratch picture and then
// blended, every frame; a flicker goes round a few sizes, and each kept one is a plain copy after.
// A size is kept the second time it is asked for, so a one-way resize (a pop-in) never makes one.
class ScaledCopies {
  public:
    // Sizes kept for one raster, the pixels one may have, and frames one stays unused.
    static constexpr size_t MAX_SIZES = 24;
    static constexpr long MAX_PIXELS = 256L * 256;
    static constexpr uint32_t KEEP_FRAMES = 60;

    // The copy of source at width x height, made now when that size was asked for before; null
    // when the caller is to draw source scaled itself.
    SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, uint32_t frame);
    // Forgets the sizes not asked for in KEEP_FRAMES frames.
    void DropUnused(uint32_t frame);
    void Clear() { _sizes.clear(); }
    // Copies made and held.
    size_t Count() const;

  private:
    struct Size {
        int width = 0, height = 0;
        uint32_t lastUsed = 0;
        TexturePtr copy;  // null while it has been asked for once
        bool failed = false;
    };
    std::vector<Size> _sizes;
};

}  // namespace mj
