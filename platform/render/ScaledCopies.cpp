/*
 * Decides when a resampled copy of a texture is worth keeping, and makes it. Get records a size on
 * the first request, builds the copy on the next and hands it out afterwards, returning null
 * whenever the caller must scale the source itself. DropUnused ages sizes by the frame number
 * given to Get, so both need the same counter.
 */
#include "ScaledCopies.h"

#include <algorithm>

namespace mj {

namespace {

// How a texture is drawn: its blending, tint and alpha.
struct TextureLook {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;

    static TextureLook Of(SDL_Texture* texture) {
        TextureLook look;
        SDL_GetTextureBlendMode(texture, &look.blend);
        SDL_GetTextureColorMod(texture, &look.r, &look.g, &look.b);
        SDL_GetTextureAlphaMod(texture, &look.a);
        return look;
    }
    void ApplyTo(SDL_Texture* texture) const {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
    }
};

// Source resampled to width x height with its own pixels: no blending, tint or alpha on the way,
// so the copy is drawn with those exactly as the source would have been.
TexturePtr Resampled(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    TexturePtr copy(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) return copy;
    // The source's look and the current render target are saved here and put back even when
    // copying fails, since later drawing depends on both.
    TextureLook look = TextureLook::Of(source);
    TextureLook{}.ApplyTo(source);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    bool made = SDL_SetRenderTarget(renderer, copy.get()) == 0 &&
                SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    look.ApplyTo(source);
    if (!made) return nullptr;
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    return copy;
}

}  // namespace

SDL_Texture* ScaledCopies::Get(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                               uint32_t frame) {
    if (width <= 0 || height <= 0 || long(width) * height > MAX_PIXELS) return nullptr;
    auto found = std::find_if(_sizes.begin(), _sizes.end(),
                              [&](const Size& s) { return s.width == width && s.height == height; });
    if (found == _sizes.end()) {
        // Once the list is full a new size is not even recorded, so it gets no copy until an old
        // one is dropped.
        if (_sizes.size() < MAX_SIZES) _sizes.push_back({width, height, frame, nullptr});
        return nullptr;
    }
    found->lastUsed = frame;
    // The failed flag keeps a size that could not be made from being tried again on every request.
    if (!found->copy && !found->failed) {
        found->copy = Resampled(renderer, source, width, height);
        found->failed = !found->copy;
    }
    if (!found->copy) return nullptr;
    // The source's tint, alpha or blending may have changed since the copy was made, so they are
    // carried over on each request.
    TextureLook::Of(source).ApplyTo(found->copy.get());
    return found->copy.get();
}

void ScaledCopies::DropUnused(uint32_t frame) {
    // Unsigned subtraction stays right when the frame counter wraps. A size last used in frame 100
    // survives frame 160 and goes at 161.
    std::erase_if(_sizes, [&](const Size& s) { return frame - s.lastUsed > KEEP_FRAMES; });
}

size_t ScaledCopies::Count() const {
    return size_t(
        std::count_if(_sizes.begin(), _sizes.end(), [](const Size& s) { return s.copy != nullptr; }));
}

}  // namespace mj
