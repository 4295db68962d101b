/*
 * Owns top-level tweens in two lists and maps ids to raw pointers for handles. Add puts a tween in
 * _pending; Update moves it to _tweens, advances the list and finally removes the dead. An id must
 * leave _byId before its tween is freed, or a handle would find a dangling pointer. Extracted
 * tweens keep their id, so handles still reach them inside a sequence.
 */
#include "TweenManager.h"

#include <algorithm>

#include "CallbackTween.h"
#include "Sequence.h"

namespace mj {

TweenManager::TweenManager() : _self(std::make_shared<TweenManager*>(this)) {}

TweenManager::~TweenManager() {
    // Runs before the members are destroyed, so a handle used while the tweens are being freed
    // finds no manager.
    _self.reset();
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
    if (!tween) return {};
    // Ids start at 1 and are not reused, so an old handle can't reach a newer tween.
    uint64_t id = ++_nextId;
    tween->SetId(id);
    // The raw pointer stays valid when the owning pointer moves between lists or into a sequence.
    _byId[id] = tween.get();
    _pending.push_back(std::move(tween));
    return TweenHandle(_self, id);
}

SequenceHandle TweenManager::CreateSequence(const void* target) {
    auto sequence = std::make_unique<Sequence>();
    sequence->SetTarget(target);
    return SequenceHandle(Add(std::move(sequence)));
}

TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> f, bool ignoreTimeScale,
                                      const void* target) {
    auto call = std::make_unique<CallbackTween>(seconds, std::move(f));
    call->SetIgnoreTimeScale(ignoreTimeScale);
    call->SetTarget(target);
    return Add(std::move(call));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    for (auto& t : _pending) _tweens.push_back(std::move(t));
    _pending.clear();
    // Indexing, not iterators: callbacks may add tweens (to _pending) or extract one (leaving null).
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Tween* t = _tweens[i].get();
        if (t && t->IsAlive() && !t->IsPaused())
            t->Advance(t->IgnoresTimeScale() ? unscaledDeltaTime : deltaTime);
    }
    // Dead tweens are removed only after the loop, because a tween killed from its own callback is
    // still running its Advance.
    RemoveDead();
}

void TweenManager::RemoveDead() {
    std::erase_if(_tweens, [this](const std::unique_ptr<Tween>& t) {
        // An empty slot is left by Extract. Its tween lives on elsewhere, so no id is erased.
        if (!t) return true;
        if (t->IsAlive()) return false;
        _byId.erase(t->Id());
        // Nested tweens die with their owner, so their ids must go too.
        t->VisitNested([this](Tween& nested) { _byId.erase(nested.Id()); });
        return true;
    });
}

// Returns a snapshot, so callers can run callbacks that add tweens without disturbing their own
// iteration. Pending tweens are included.
std::vector<Tween*> TweenManager::Matching(const std::function<bool(const Tween&)>& match) const {
    std::vector<Tween*> found;
    for (const auto* list : {&_tweens, &_pending})
        for (const auto& t : *list)
            if (t && t->IsAlive() && match(*t)) found.push_back(t.get());
    return found;
}

int TweenManager::Kill(const void* target, bool complete) {
    // Collected before anything is killed. Sequences with this target are skipped in the nested
    // pass below, since they are killed whole.
    auto top = Matching([target](const Tween& t) { return t.Target() == target; });
    for (Tween* t : Matching([](const Tween&) { return true; }))
        if (t->Target() != target) t->KillNested(target);
    // Completions may start new tweens on the target; those are not in the list and survive.
    for (Tween* t : top) {
        if (complete) t->Complete();
        t->Kill();
    }
    return int(top.size());
}

// Involves is virtual, so a tween type may also answer for what it contains.
bool TweenManager::IsTweening(const void* target) const {
    for (const auto* list : {&_tweens, &_pending})
        for (const auto& t : *list)
            if (t && t->Involves(target)) return true;
    return false;
}

void TweenManager::KillAll(bool complete) {
    // Works on a snapshot, so tweens that completion callbacks start survive.
    for (Tween* t : Matching([](const Tween&) { return true; })) {
        if (complete) t->Complete();
        t->Kill();
    }
}

int TweenManager::ActiveCount() const {
    return int(Matching([](const Tween&) { return true; }).size());
}

// A sequence with two extracted tweens inside counts as one tween, one sequence and three ids.
TweenManager::Held TweenManager::HeldCounts() const {
    Held held{0, 0, int(_byId.size())};
    for (const auto* list : {&_tweens, &_pending})
        for (const auto& t : *list) {
            if (!t) continue;
            ++held.tweens;
            if (dynamic_cast<const Sequence*>(t.get())) ++held.sequences;
        }
    return held;
}

Tween* TweenManager::Find(uint64_t id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

// The slot is left null instead of being erased, because Update may be walking the list by index
// when a callback calls this.
std::unique_ptr<Tween> TweenManager::Extract(uint64_t id) {
    for (auto* list : {&_pending, &_tweens})
        for (auto& t : *list)
            if (t && t->Id() == id && t->IsAlive() && !t->IsNested()) return std::move(t);
    return nullptr;
}

}  // namespace mj
