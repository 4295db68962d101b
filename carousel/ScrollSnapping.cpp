#include "ScrollSnapping.h"

#include <cmath>

#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "tween/TweenManager.h"
#include "ui/PointerHandler.h"
#include "ui/RectTransform.h"

namespace mj {

ScrollSnapping::ScrollSnapping(Node& parent)
    : _input(&parent), _rect(&RequireComponent<RectTransform>(parent)) {
    PointerHandler& pointer = RequireComponent<PointerHandler>(parent);
    _pointerDown = pointer.onPointerDown.Subscribe([this](Vec2 at) { OnPointerDown(at); });
    _pointerUp = pointer.onPointerUp.Subscribe([this](Vec2 at) { OnPointerUp(at); });
}

bool ScrollSnapping::CanSrolling() const {
    return _input->ActiveSelf();
}

void ScrollSnapping::CanScroll(bool value) {
    _canScroll = value;
    _input->SetActive(value);
}

void ScrollSnapping::NextElement() {
    Step(&IScrollAnimation::NextElement);
}

void ScrollSnapping::PreviousElement() {
    Step(&IScrollAnimation::PreviousElement);
}

void ScrollSnapping::Step(void (IScrollAnimation::*step)()) {
    if (!_canScroll) return;
    std::shared_ptr<IScrollAnimation> animation = _animation.lock();
    if (!animation) return;
    ((*animation).*step)();
    OnChangeElement.Invoke(animation->GetCurrentIndex());
    StartDelay(animation->TransitionDuration());
}

void ScrollSnapping::SelectElement() {
    if (!_canScroll) return;
    _canScroll = false;
    // Stays locked until the owner unlocks it; with no layout left there is nothing to choose.
    if (std::shared_ptr<IScrollAnimation> animation = _animation.lock())
        OnSelect.Invoke(animation->GetCurrentIndex());
}

void ScrollSnapping::OnPointerUp(Vec2 at) {
    if (!_canScroll || _animation.expired()) return;
    float moved = at.x - _downPosition;
    if (std::abs(moved) <= TRESH_HOLD) return;
    // A finger moving left pulls the next item in from the right.
    moved < 0 ? NextElement() : PreviousElement();
}

void ScrollSnapping::StartDelay(float seconds) {
    _canScroll = false;
    // Not cancelled by CanScroll: the step's own lock always runs out.
    Platform().tweens->DelayedCall(seconds, [this] { _canScroll = true; }).SetScope(_unlockTimer);
}

}  // namespace mj
