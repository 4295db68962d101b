/*
 * Turns a text draw into a cached texture at its pixel size, then into a destination rectangle and
 * pivot computed from that texture's dimensions.
 */
#include "TextPlacement.h"

#include "QuadPlacement.h"

#include <cmath>

namespace mj {

TextTextures::Entry* TextPlacement::Texture(TextTextures& texts, const DrawText& text,
                                            const PixelMapping& mapping) {
    Rgba8 color = ToRgba8(text.color);
    if (color.a == 0) return nullptr;
    return texts.Get(text.text, RoundToInt(text.fontSize * mapping.Scale(text.space)), color, text.align);
}

TextPlacement TextPlacement::Of(const DrawText& text, const PixelMapping& mapping, int textureWidth,
                                int textureHeight) {
    Vec2 box = text.boxSize * mapping.Scale(text.space);
    float w = float(textureWidth), h = float(textureHeight);
    // Too wide for its box: shrink to fit rather than spill out.
    if (box.x > 0 && w > box.x) {
        // The height goes first because the ratio needs the old width: 200x40 in a box 100 wide
        // becomes 100x20.
        h *= box.x / w;
        w = box.x;
    }
    float left = text.align == TextAlign::Left    ? -box.x / 2
                 : text.align == TextAlign::Right ? box.x / 2 - w
                                                  : -w / 2;
    Vec2 at = mapping.ToPixels(text.position, text.space);
    // The centre is relative to dst's top left corner, so the pivot lands on the text's position
    // whatever the alignment.
    return {{at.x + left, at.y - h / 2, w, h}, {-left, h / 2}};
}

}  // namespace mj
