/*
 * Works out where a quad lands in output pixels and which texels fill it. Of builds the placement
 * that OnScreen and Corners then read, while the free functions round to whole pixels. Positions,
 * pivots and uvs come in with y upwards and leave with y downwards.
 */
#include "QuadPlacement.h"

#include <cmath>

namespace mj {

QuadPlacement QuadPlacement::Of(const DrawQuad& quad, const PixelMapping& mapping) {
    float scale = mapping.Scale(quad.space);
    float w = std::fabs(quad.size.x) * scale, h = std::fabs(quad.size.y) * scale;
    bool flipX = quad.size.x < 0, flipY = quad.size.y < 0;
    // A negative size mirrors the picture about its pivot.
    float px = flipX ? 1 - quad.pivot.x : quad.pivot.x;
    float py = flipY ? 1 - quad.pivot.y : quad.pivot.y;
    Vec2 at = mapping.ToPixels(quad.position, quad.space);

    QuadPlacement p;
    // A pivot y of 0 is the bottom edge, which lies h pixels below the top of dst.
    p.centre = {px * w, (1 - py) * h};
    p.dst = {at.x - p.centre.x, at.y - p.centre.y, w, h};
    p.angle = -quad.rotation;
    p.flip = SDL_RendererFlip((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    return p;
}

bool QuadPlacement::OnScreen(float width, float height) const {
    float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    // A circle about the pivot through the farthest corner covers every angle; it may pass a quad
    // just outside the output.
    if (angle != 0) {
        float cx = dst.x + centre.x, cy = dst.y + centre.y;
        float rx = std::max(centre.x, dst.w - centre.x), ry = std::max(centre.y, dst.h - centre.y);
        float r = std::sqrt(rx * rx + ry * ry);
        x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    }
    return x1 > 0 && y1 > 0 && x0 < width && y0 < height;
}

std::array<SDL_FPoint, 4> QuadPlacement::Corners() const {
    float rad = float(angle) * DEG2RAD, cs = std::cos(rad), sn = std::sin(rad);
    float cx = dst.x + centre.x, cy = dst.y + centre.y;
    auto turn = [&](float x, float y) {
        float dx = x - centre.x, dy = y - centre.y;
        return SDL_FPoint{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs};
    };
    return {turn(0, 0), turn(dst.w, 0), turn(dst.w, dst.h), turn(0, dst.h)};
}

bool IsWholeUv(const Rect& uv) {
    return uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1;
}

SDL_Rect Snapped(const SDL_FRect& r) {
    // Edges are rounded, not the size, so quads sharing an edge leave no gap: x 0.4 with w 1.2
    // spans 0 to 2.
    int x0 = RoundToInt(r.x), y0 = RoundToInt(r.y);
    return {x0, y0, RoundToInt(r.x + r.w) - x0, RoundToInt(r.y + r.h) - y0};
}

SDL_Point PictureSize(const SDL_FRect& dst, const Rect& uv) {
    if (IsWholeUv(uv)) {
        SDL_Rect whole = Snapped(dst);
        return {whole.w, whole.h};
    }
    // A uv width of 0.25 drawn 50 wide needs a picture 200 wide; an empty part gives 0.
    auto side = [](float drawn, float part) { return part > 0 ? RoundToInt(drawn / part) : 0; };
    return {side(dst.w, uv.w), side(dst.h, uv.h)};
}

SDL_Rect SourceRect(const Rect& uv, int textureWidth, int textureHeight) {
    int x0 = RoundToInt(uv.x * float(textureWidth));
    int x1 = RoundToInt(uv.xMax() * float(textureWidth));
    // The bottom quarter of a texture 100 high (uv y 0, h 0.25) becomes rows 75 to 100.
    int top = RoundToInt((1 - uv.yMax()) * float(textureHeight));
    int bottom = RoundToInt((1 - uv.y) * float(textureHeight));
    return {x0, top, x1 - x0, bottom - top};
}

}  // namespace mj
