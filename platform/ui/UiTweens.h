#pragma once

#include "tween/TweenHandle.h"

namespace mj {

class Image;
class RectTransform;
class TweenManager;

// Shorthands for tweening UI widgets. Like NodeTweens, every tween has the widget's node as its
// target, so manager.Kill(&node) stops it.
class UiTweens {
  public:
    explicit UiTweens(TweenManager& manager) : _manager(manager) {}

    TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
    TweenHandle Fill(Image& image, float to, float duration);

  private:
    TweenManager& _manager;
};

}  // namespace mj
