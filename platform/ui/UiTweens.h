#pragma once

#include "tween/TweenHandle.h"
#include "tween/TweenScope.h"

namespace mj {

class Image;
class RectTransform;
class TweenManager;

// Shorthands for tweening UI widgets. Like NodeTweens, every tween has the widget's node as its
// target, so manager.Kill(&node) stops it. Given a scope, every tween made here also belongs to it.
class UiTweens {
  public:
    explicit UiTweens(TweenManager& manager, TweenScope* scope = nullptr)
        : _manager(manager), _scope(scope) {}

    TweenHandle AnchorPosX(RectTransform& rect, float to, float duration);
    TweenHandle AnchorPosY(RectTransform& rect, float to, float duration);
    TweenHandle Fill(Image& image, float to, float duration);

  private:
    TweenHandle Keep(const TweenHandle& handle) const { return _scope ? _scope->Add(handle) : handle; }

    TweenManager& _manager;
    TweenScope* _scope;
};

}  // namespace mj
