/*
 * Forwards calls to a tween that the handle knows only by id. Each call locks the weak reference
 * to the manager, looks up the id and uses the raw pointer just for that call. Control calls skip
 * nested tweens, while settings and queries reach them too.
 */
#include "TweenHandle.h"

#include "PathTween.h"
#include "TweenManager.h"
#include "TweenScope.h"

namespace mj {

// The weak pointer refers to a small shared slot that holds the manager's address. The manager
// owns the slot and drops it on destruction, after which the lock fails. The lock does not keep
// the manager itself alive, so use the result at once.
TweenManager* TweenHandle::Manager() const {
    auto manager = _manager.lock();
    return manager ? *manager : nullptr;
}

// Don't store the result: the manager frees a dead tween at the end of its update.
Tween* TweenHandle::Get() const {
    TweenManager* manager = Manager();
    return manager ? manager->Find(_id) : nullptr;
}

bool TweenHandle::IsActive() const {
    Tween* t = Get();
    // Being found is not enough, since a finished or killed tween keeps its id until the manager
    // removes it.
    return t && t->IsAlive();
}

bool TweenHandle::IsPlaying() const {
    Tween* t = Get();
    return t && t->IsAlive() && !t->IsPaused();
}

void TweenHandle::Kill(bool complete) const {
    Tween* t = Get();
    if (!t || t->IsNested()) return;
    // Complete leaves the tween no longer alive, so the Kill after it then has no effect. Without
    // complete, Kill stops the tween and OnComplete is not called.
    if (complete) t->Complete();
    t->Kill();
}

void TweenHandle::Complete() const {
    if (Tween* t = Get(); t && !t->IsNested()) t->Complete();
}

// A paused tween takes in no time at all, so its delay stops counting as well.
void TweenHandle::Pause() const {
    if (Tween* t = Get(); t && !t->IsNested()) t->SetPaused(true);
}

void TweenHandle::Play() const {
    if (Tween* t = Get(); t && !t->IsNested()) t->SetPaused(false);
}

// Zero can mean that the tween is gone or that it is still waiting out its delay.
float TweenHandle::Elapsed(bool includeLoops) const {
    Tween* t = Get();
    return t ? t->Elapsed(includeLoops) : 0;
}

float TweenHandle::Duration(bool includeLoops) const {
    Tween* t = Get();
    return t ? t->Duration(includeLoops) : 0;
}

int TweenHandle::CompletedLoops() const {
    Tween* t = Get();
    return t ? t->CompletedLoops() : 0;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* t = Get()) t->SetEase(ease);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (Tween* t = Get()) t->SetLoops(count, type);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* t = Get()) t->SetDelay(seconds);
    return *this;
}

// The flag is read once, when the tween starts; setting it later changes nothing.
TweenHandle TweenHandle::SetSpeedBased(bool on) const {
    if (Tween* t = Get()) t->SetSpeedBased(on);
    return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool on) const {
    if (Tween* t = Get()) t->SetIgnoreTimeScale(on);
    return *this;
}

// Has an effect only on tween types that override SetRelative; the base version ignores it.
TweenHandle TweenHandle::SetRelative(bool on) const {
    if (Tween* t = Get()) t->SetRelative(on);
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* target) const {
    if (Tween* t = Get()) t->SetTarget(target);
    return *this;
}

TweenHandle TweenHandle::SetScope(TweenScope& scope) const {
    // The scope stores a copy of the handle, not the tween, so ownership stays where it is.
    scope.Add(*this);
    return *this;
}

// Replaces the callback set before; a tween holds one of each kind.
TweenHandle TweenHandle::OnComplete(std::function<void()> f) const {
    if (Tween* t = Get()) t->OnComplete(std::move(f));
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> f) const {
    if (Tween* t = Get()) t->OnUpdate(std::move(f));
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> f) const {
    if (Tween* t = Get()) t->OnStepComplete(std::move(f));
    return *this;
}

TweenHandle TweenHandle::OnWaypointChange(std::function<void(int)> f) const {
    // The cast gives null both for a missing tween and for one of another type, so either is
    // ignored.
    if (auto* path = dynamic_cast<PathTween*>(Get())) path->OnWaypointChange(std::move(f));
    return *this;
}

TweenHandle TweenHandle::SetOrientToPath(float offsetDegrees) const {
    if (auto* path = dynamic_cast<PathTween*>(Get())) path->SetOrientToPath(true, offsetDegrees);
    return *this;
}

}  // namespace mj
