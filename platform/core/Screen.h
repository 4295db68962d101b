/*
 * Holds the surface size and an optional safe area, and tells OnResize listeners about size
 * changes.
 */
#pragma once

#include "Event.h"
#include "Math.h"

namespace mj {

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

// The drawable surface in pixels (origin bottom-left, y up) and its safe area.
class Screen {
  public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    Rect SafeArea() const { return _hasSafeArea ? _safeArea : Rect{0, 0, float(_width), float(_height)}; }
    // Derived from the size alone, so only two of the four values come up; a square 500 x 500
    // surface counts as LandscapeLeft.
    Orientation CurrentOrientation() const {
        return _width >= _height ? Orientation::LandscapeLeft : Orientation::Portrait;
    }

    void Resize(int width, int height) {
        // An unchanged size returns early, so listeners hear only real changes, after both fields
        // are set.
        if (width == _width && height == _height) return;
        _width = width;
        _height = height;
        OnResize.Invoke(width, height);
    }
    void SetSafeArea(Rect r) {
        _safeArea = r;
        _hasSafeArea = true;
    }
    void ClearSafeArea() { _hasSafeArea = false; }

    Event<int, int> OnResize;

  private:
    int _width = 1280, _height = 720;
    Rect _safeArea{};
    bool _hasSafeArea = false;
};

}  // namespace mj
