/*
 * Shows a hand that demonstrates a tap or a drag. A request places the hand, plays "Click" and
 * stores what should follow; the animation's finish event then comes back through GameManager and
 * runs that stored step. A click ends there, while a move first glides to its target. isBusy
 * covers the whole sequence, so further requests are ignored until it ends or the hand is hidden.
 */
#include "HandHelper.h"

#include "anim/Animator.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "runtime/Trace.h"
#include "shell/GameManager.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

HandHelper::HandHelper() {
    Scene& scene = *Platform().scene;
    _hand = scene.Find("Hand");
    _handHolder = scene.Find("HandHolder");
    _hand->SetPosition(_handHolder->Position());
    _hand->SetActive(false);
    _animator = _hand->GetComponentInChildren<Animator>();
    _events = std::make_unique<HandAnimationEvents>(*_animator);
}

HandHelper::~HandHelper() {
    // The glide's completion captures this helper, so it must not outlive it; the tween manager
    // may already be gone at this point.
    if (Platform().tweens) Platform().tweens->Kill(_hand);
}

void HandHelper::Press(Vec3 position) {
    isBusy = true;
    _hand->SetPosition(position);
    _hand->SetActive(true);
    _animator->Play("Click");
}

void HandHelper::Finish() {
    _hand->SetActive(false);
    // Cleared before ResetTimer, so a hint requested from that callback is not turned away as
    // busy.
    isBusy = false;
    if (ResetTimer) ResetTimer();
}

void HandHelper::ClickHelp(Vec3 position) {
    if (isBusy) return;
    Press(position);
    if (Trace* t = Platform().trace)
        t->Emit(TraceRecord("hint").Add("kind", "click").Add("from", position.xy()));
    OnFinishCallback = [this] { Finish(); };
}

void HandHelper::MoveHelp(Vec3 startPosition, Vec3 endPosition) {
    if (isBusy) return;
    Press(startPosition);
    if (Trace* t = Platform().trace)
        t->Emit(TraceRecord("hint")
                    .Add("kind", "move")
                    .Add("from", startPosition.xy())
                    .Add("to", endPosition.xy()));
    // The glide waits for the click animation to finish; endPosition is captured by value because
    // the call has returned by then.
    OnFinishCallback = [this, endPosition] {
        NodeTweens(*Platform().tweens)
            .Move(*_hand, endPosition, HAND_MOVE_TIME)
            .SetEase(Ease::Linear)
            .OnComplete([this] { Finish(); });
    };
}

void HandHelper::HideHand() {
    // A hand in another state keeps its animation; only a running click is sent back to "Awake".
    if (_animator->CurrentState() == "Click") _animator->Play("Awake");
    isBusy = false;
    Platform().tweens->Kill(_hand);
    _hand->SetActive(false);
}

void HandHelper::OnFinishEvent() {
    _animator->Play("Awake");
    if (OnFinishCallback) OnFinishCallback();
}

HandAnimationEvents::HandAnimationEvents(Animator& animator) {
    _subscription = animator.onEvent.Subscribe([this](const std::string& name) {
        if (name == FINISH_EVENT) OnFinishEvent();
    });
}

void HandAnimationEvents::OnFinishEvent() {
    if (GameManager* gm = GameManager::Instance) gm->handHelper->OnFinishEvent();
}

}  // namespace mj
