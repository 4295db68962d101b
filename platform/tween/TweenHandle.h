#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Ease.h"
#include "Tween.h"

namespace mj {

class TweenManager;
class TweenScope;

// A weak reference to a tween, sequence or delayed call. Every call is safe after the tween has
// finished or its manager is gone: queries then answer "not active" and settings do nothing.
// Settings return a copy of the handle so they chain: To(...).SetEase(Ease::OutBack).SetDelay(1).
// A tween placed in a sequence belongs to it: Kill, Complete, Pause and Play on it are ignored.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<TweenManager*> manager, uint64_t id) : _manager(std::move(manager)), _id(id) {}

    uint64_t Id() const { return _id; }
    bool IsActive() const;   // not yet finished, killed or removed
    bool IsPlaying() const;  // active and not paused (also while waiting out its delay)
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    TweenHandle SetEase(Ease ease) const;
    // count -1 loops forever; 0 and 1 both play once.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetDelay(float seconds) const;
    // The duration argument becomes a speed in units (or degrees) per second.
    TweenHandle SetSpeedBased(bool on = true) const;
    TweenHandle SetIgnoreTimeScale(bool on = true) const;
    // The end value is an offset from the start value.
    TweenHandle SetRelative(bool on = true) const;
    TweenHandle SetTarget(const void* target) const;
    TweenHandle SetScope(TweenScope& scope) const;
    TweenHandle OnComplete(std::function<void()> f) const;
    TweenHandle OnUpdate(std::function<void()> f) const;
    TweenHandle OnStepComplete(std::function<void()> f) const;
    // Path tweens only: index 0 is the start, then 1..n as each waypoint is reached.
    TweenHandle OnWaypointChange(std::function<void(int)> f) const;
    // Path tweens only: the node's z rotation follows the direction of travel, plus offsetDegrees.
    TweenHandle SetOrientToPath(float offsetDegrees = 0) const;

    bool operator==(const TweenHandle& o) const {
        return _id == o._id && !_manager.owner_before(o._manager) && !o._manager.owner_before(_manager);
    }

  protected:
    Tween* Get() const;
    TweenManager* Manager() const;

  private:
    std::weak_ptr<TweenManager*> _manager;
    uint64_t _id = 0;
};

}  // namespace mj
