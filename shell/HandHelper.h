#pragma once

#include <functional>
#include <memory>

#include "core/Event.h"
#include "core/Math.h"
#include "tween/TweenScope.h"

namespace mj {

class Animator;
class Node;
class HandAnimationEvents;
class HandHelper;

// The animated hint hand shared by every scene: a tap on a spot, or a press and a glide.
class HandHelper {
  public:
    static constexpr float HAND_MOVE_TIME = 2.0f;

    bool isBusy = false;
    // Raised when a hint has finished; the current scene's controller listens for its visit.
    Event<> ResetTimer;
    std::function<void()> OnFinishCallback;

    HandHelper();
    ~HandHelper();
    HandHelper(const HandHelper&) = delete;
    HandHelper& operator=(const HandHelper&) = delete;

    void ClickHelp(Vec3 position);
    void MoveHelp(Vec3 startPosition, Vec3 endPosition);
    void HideHand();
    void OnFinishEvent();

  private:
    void Press(Vec3 position);
    void Finish();

    Node* _hand = nullptr;
    Node* _handHolder = nullptr;
    Animator* _animator = nullptr;
    std::unique_ptr<HandAnimationEvents> _events;
    TweenScope _tweens;
};

// Relays the end of the hand's "Click" animation to the hand helper.
class HandAnimationEvents {
  public:
    static constexpr const char* FINISH_EVENT = "OnFinishEvent";
    HandAnimationEvents(Animator& animator, HandHelper& hand);
    void OnFinishEvent();

  private:
    HandHelper* _handHelper;
    Subscription _subscription;
};

}  // namespace mj
