#pragma once

#include <SDL.h>

#include "PixelMapping.h"
#include "TextTextures.h"
#include "core/RenderQueue.h"

namespace mj {

// Where a line of text lands: its font size in pixels, and for its rendered texture the
// destination in its box and the rotation centre relative to it.
struct TextPlacement {
    SDL_FRect dst{};
    SDL_FPoint centre{};

    // The text's texture at its pixel size; null when it is invisible or can not be rendered.
    static TextTextures::Entry* Texture(TextTextures& texts, const DrawText& text,
                                        const PixelMapping& mapping);
    static TextPlacement Of(const DrawText& text, const PixelMapping& mapping, int textureWidth,
                            int textureHeight);
};

}  // namespace mj
