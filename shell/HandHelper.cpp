/*
 * Runs one hint at a time with the shared hand. ClickHelp and MoveHelp place the hand and play
 * "Click"; the animation's finish event comes back through HandAnimationEvents and runs
 * OnFinishCallback, which ends a tap or starts the glide of a move. isBusy covers the whole hint,
 * and requests made meanwhile are dropped, until Finish or HideHand clears it.
 */
#include "HandHelper.h"

#include "anim/Animator.h"
#include "content/Require.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "runtime/Trace.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

namespace mj {

HandHelper::HandHelper() {
    const Node& root = Platform().scene->Root();
    _hand = &Require(root, "Hand");
    _handHolder = &Require(root, "HandHolder");
    _hand->SetPosition(_handHolder->Position());
    _hand->SetActive(false);
    _animator = &RequireComponent<Animator>(*_hand, true);
    for (const char* state : {"Click", "Awake"}) RequireState(*_animator, state);
    _events = std::make_unique<HandAnimationEvents>(*_animator, *this);
}

HandHelper::~HandHelper() = default;

void HandHelper::Press(Vec3 position) {
    isBusy = true;
    _hand->SetPosition(position);
    _hand->SetActive(true);
    _animator->Play("Click");
}

void HandHelper::Finish() {
    _hand->SetActive(false);
    isBusy = false;
    // Listening controllers answer with ResetIdleTimer, which calls HideHand, so the hand is
    // already hidden and free when the event goes out.
    ResetTimer.Invoke();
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
    // The end position is copied into the callback because the glide starts only when the click
    // animation has finished, after MoveHelp has returned.
    OnFinishCallback = [this, endPosition] {
        NodeTweens(*Platform().tweens, &_tweens)
            .Move(*_hand, endPosition, HAND_MOVE_TIME)
            .SetEase(Ease::Linear)
            .OnComplete([this] { Finish(); });
    };
}

void HandHelper::HideHand() {
    // Leaving "Click" early keeps its finish event from carrying on a dismissed hint; the kill
    // below stops a glide already under way.
    if (_animator->CurrentState() == "Click") _animator->Play("Awake");
    isBusy = false;
    Platform().tweens->Kill(_hand);
    _hand->SetActive(false);
}

void HandHelper::OnFinishEvent() {
    // Comes before the callback, so a glide runs with the hand already out of its click animation.
    _animator->Play("Awake");
    if (OnFinishCallback) OnFinishCallback();
}

HandAnimationEvents::HandAnimationEvents(Animator& animator, HandHelper& hand) : _handHelper(&hand) {
    _subscription = animator.onEvent.Subscribe([this](const std::string& name) {
        if (name == FINISH_EVENT) OnFinishEvent();
    });
}

void HandAnimationEvents::OnFinishEvent() {
    _handHelper->OnFinishEvent();
}

}  // namespace mj
