#pragma once

#include <memory>

#include "carousel/IScrollAnimation.h"
#include "core/Event.h"
#include "core/Math.h"
#include "tween/TweenScope.h"

namespace mj {

class Node;
class RectTransform;

// The input side of a carousel: swipes and button presses on one UI node become steps of the
// layout, locked while a step animates, and the child's choice is announced through OnSelect.
class ScrollSnapping {
  public:
    static constexpr float TRESH_HOLD = 300.0f;

    Event<int> OnSelect;
    Event<int> OnChangeElement;

    // parent: the input node, with a RectTransform and a PointerHandler.
    explicit ScrollSnapping(Node& parent);
    ScrollSnapping(const ScrollSnapping&) = delete;
    ScrollSnapping& operator=(const ScrollSnapping&) = delete;

    RectTransform& Rect() const { return *_rect; }
    Node& InputNode() const { return *_input; }
    bool CanSrolling() const;
    void CanScroll(bool value);
    // The animation belongs to the scene controller of one visit; a weak reference so a
    // swipe after that visit can never reach a destroyed layout.
    void SetAnimation(std::weak_ptr<IScrollAnimation> animation) { _animation = std::move(animation); }
    void NextElement();
    void PreviousElement();
    void SelectElement();
    bool IsUnlocked() const { return _canScroll; }

  private:
    void Step(void (IScrollAnimation::*step)());
    void OnPointerDown(Vec2 at) { _downPosition = at.x; }
    void OnPointerUp(Vec2 at);
    void StartDelay(float seconds);

    Node* _input;
    RectTransform* _rect;
    std::weak_ptr<IScrollAnimation> _animation;
    float _downPosition = 0;
    bool _canScroll = false;
    Subscription _pointerDown, _pointerUp;
    TweenScope _unlockTimer;
};

}  // namespace mj
