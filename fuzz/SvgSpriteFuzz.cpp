// One SVG file in the sprites folder, the way the game takes it: the library sizes it (refusing a
// file without a usable size by name), the renderer rasterises it whole, tinted and in part through
// SDL_image, and the content check rasterises it small. None of it may crash, hang or leak.
#include <algorithm>
#include <cmath>

#include "FuzzCheck.h"
#include "content/ContentError.h"
#include "content/SpriteLibrary.h"
#include "content_temp_assets.h"
#include "render/OffscreenTarget.h"
#include "render/SpriteCheck.h"
#include "render/SpriteTextures.h"

namespace {

// Small, so a picture larger than it is cut to the part on screen, as a backdrop is.
constexpr int OUTPUT_WIDTH = 64, OUTPUT_HEIGHT = 48;
// The side a raster is made at here: a few thousand pixels keep every input quick.
constexpr float RASTER_SIDE = 96;

void Rasterise(const mj::Sprite& sprite, SDL_Renderer* renderer) {
    mj::SpriteTextures textures(renderer);
    float k = RASTER_SIDE / std::max(sprite.width, sprite.height);
    int width = std::max(1, int(std::lround(sprite.width * k)));
    int height = std::max(1, int(std::lround(sprite.height * k)));
    if (!textures.Get(sprite, width, height, mj::Rgba8{})) return;
    textures.Get(sprite, width, height, mj::Rgba8{200, 100, 50, 128});
    SDL_Rect shown{width / 3, height / 3, OUTPUT_WIDTH / 2, OUTPUT_HEIGHT / 2};
    textures.Get(sprite, width * 2, height * 2, mj::Rgba8{}, &shown);
}

}  // namespace

// SDL_image keeps 16 bytes of a picture it parses but can not size (suppressed in tools/lsan.supp);
// only the slow unwinder sees past SDL's frames to the function the suppression names.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mj::testing::TempAssets assets;
    static mj::OffscreenTarget target(OUTPUT_WIDTH, OUTPUT_HEIGHT);
    assets.Write("sprites/Fuzz.svg", mj::fuzz::TextOf(data, size));
    mj::SpriteLibrary library;
    try {
        library = mj::SpriteLibrary(assets.PathOf("sprites"));
    } catch (const mj::ContentError&) {
        return 0;
    }
    mj::SpriteRef sprite = library.Get("Fuzz");
    mj::fuzz::Require(sprite && sprite->width > 0 && sprite->height > 0 && std::isfinite(sprite->width) &&
                          std::isfinite(sprite->height),
                      "a sprite that reads has a finite size");
    Rasterise(*sprite, target.Renderer());
    mj::UndrawableSprites(assets.PathOf("sprites"));
    return 0;
}
