#pragma once

#include "core/Camera.h"
#include "core/Math.h"
#include "core/RenderQueue.h"

namespace mj {

float PixelsPerUnit(float outputHeight, float orthographicSize);

// Where world units and screen pixels (y up) land in the output's pixels (origin top-left, y down).
struct PixelMapping {
    float pixelsPerUnit = 1;
    Vec2 cameraPosition{};
    float width = 0, height = 0;

    static PixelMapping For(const Camera& camera, int width, int height);

    Vec2 ToPixels(Vec2 p, RenderSpace space) const;
    // Output pixels per unit of the space.
    float Scale(RenderSpace space) const { return space == RenderSpace::World ? pixelsPerUnit : 1.0f; }
};

}  // namespace mj
