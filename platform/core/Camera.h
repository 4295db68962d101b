#pragma once

#include "Math.h"
#include "Screen.h"

namespace mj {

// Orthographic camera looking down +z from its position; size is half the visible height.
class Camera {
  public:
    explicit Camera(const Screen& screen) : _screen(&screen) {}

    float orthographicSize = 7.68f;
    Vec3 position{0, 0, -10};

    float Aspect() const {
        return _screen->Height() > 0 ? float(_screen->Width()) / float(_screen->Height()) : 1.0f;
    }
    float PixelsPerUnit() const { return float(_screen->Height()) / (2.0f * orthographicSize); }
    // Screen pixels (y up) plus a depth in front of the camera to a world point.
    Vec3 ScreenToWorld(Vec3 screen) const {
        float ppu = PixelsPerUnit();
        return {position.x + (screen.x - float(_screen->Width()) * 0.5f) / ppu,
                position.y + (screen.y - float(_screen->Height()) * 0.5f) / ppu, position.z + screen.z};
    }
    // World point to screen pixels; z is the depth in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const {
        float ppu = PixelsPerUnit();
        return {(world.x - position.x) * ppu + float(_screen->Width()) * 0.5f,
                (world.y - position.y) * ppu + float(_screen->Height()) * 0.5f, world.z - position.z};
    }
    Rect VisibleWorld() const {
        float h = 2 * orthographicSize, w = h * Aspect();
        return {position.x - w / 2, position.y - h / 2, w, h};
    }

  private:
    const Screen* _screen;
};

}  // namespace mj
