/*
 * Converts world and screen positions to output pixels, flipping y because the output counts it
 * downwards.
 */
#include "PixelMapping.h"

namespace mj {

// orthographicSize is half the visible height: 1080 pixels at size 5 give 1080 / 10 = 108 per
// unit.
float PixelsPerUnit(float outputHeight, float orthographicSize) {
    return orthographicSize > 0 ? outputHeight / (2.0f * orthographicSize) : 1.0f;
}

PixelMapping PixelMapping::For(const Camera& camera, int width, int height) {
    return {PixelsPerUnit(float(height), camera.orthographicSize), camera.position.xy(), float(width),
            float(height)};
}

Vec2 PixelMapping::ToPixels(Vec2 p, RenderSpace space) const {
    if (space == RenderSpace::Screen) return {p.x, height - p.y};
    return {(p.x - cameraPosition.x) * pixelsPerUnit + width * 0.5f,
            height * 0.5f - (p.y - cameraPosition.y) * pixelsPerUnit};
}

}  // namespace mj
