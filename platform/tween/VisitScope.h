#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "NodeTweens.h"
#include "SequenceHandle.h"
#include "TweenScope.h"
#include "core/Event.h"

namespace mj {

// What one visit of a scene or a page has started: tweens, sequences, delayed calls and event
// subscriptions. End() (and destruction) kills the tweens without completing them and drops the
// subscriptions, so nothing of the visit can call back into its owner afterwards.
class VisitScope {
  public:
    VisitScope() = default;
    ~VisitScope() { End(); }
    VisitScope(const VisitScope&) = delete;
    VisitScope& operator=(const VisitScope&) = delete;

    NodeTweens Nodes() { return NodeTweens(Manager(), &_tweens); }
    // Stops whatever tweens the target runs, without completing them, before this visit tweens it anew.
    NodeTweens Replace(const void* target);
    SequenceHandle Sequence(const void* target = nullptr);
    // On real time by default, like every delayed call.
    TweenHandle Delay(float seconds, std::function<void()> step, bool ignoreTimeScale = true);
    TweenHandle Add(const TweenHandle& handle) { return _tweens.Add(handle); }
    TweenScope& Tweens() { return _tweens; }

    // The returned subscription may be reset early; it stays valid for the visit.
    template <class... Args, class Handler>
    Subscription& Listen(Event<Args...>& event, Handler&& handler) {
        return _subscriptions.emplace_back(event.Subscribe(std::forward<Handler>(handler)));
    }

    void End();

  private:
    static TweenManager& Manager();

    TweenScope _tweens;
    std::deque<Subscription> _subscriptions;
};

}  // namespace mj
