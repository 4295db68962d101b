/*
 * Turns builder calls into changes on a live Sequence that the manager owns. Each call looks the
 * sequence up again by id, does nothing when it can't be found, and returns the same handle so
 * calls chain. Calls that are given a tween go through Take, which moves it out of the manager,
 * and then hand its ownership to the sequence.
 */
#include "SequenceHandle.h"

#include "CallbackTween.h"
#include "Sequence.h"
#include "TweenManager.h"

namespace mj {

// The public constructor accepts any TweenHandle, so the cast gives null for a tween that is not a
// sequence, just as for one that is gone.
Sequence* SequenceHandle::GetSequence() const {
    return dynamic_cast<Sequence*>(Get());
}

// Extraction comes last, so a refused call leaves the tween with the manager. Extract itself
// returns null for a tween that is unknown, dead or already nested.
std::unique_ptr<Tween> SequenceHandle::Take(const TweenHandle& tween) const {
    TweenManager* manager = Manager();
    Sequence* sequence = GetSequence();
    // A sequence already inside another is closed, which also keeps ownership free of cycles.
    if (!manager || tween.Id() == Id() || !sequence || sequence->IsNested()) return nullptr;
    return manager->Extract(tween.Id());
}

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
    // GetSequence needs no null check here: a non-null result from Take means the sequence was
    // just found, and extracting a tween removes no id.
    if (auto t = Take(tween)) GetSequence()->Append(std::move(t));
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
    if (auto t = Take(tween)) GetSequence()->Join(std::move(t));
    return *this;
}

SequenceHandle SequenceHandle::Insert(float time, const TweenHandle& tween) const {
    if (auto t = Take(tween)) GetSequence()->Insert(time, std::move(t));
    return *this;
}

SequenceHandle SequenceHandle::Prepend(const TweenHandle& tween) const {
    if (auto t = Take(tween)) GetSequence()->Prepend(std::move(t));
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    if (Sequence* s = GetSequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
    if (Sequence* s = GetSequence()) s->PrependInterval(seconds);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> call) const {
    // The callback tween goes straight to the sequence without passing through the manager's Add,
    // so no handle refers to it.
    if (Sequence* s = GetSequence()) s->Append(std::make_unique<CallbackTween>(0.0f, std::move(call)));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, std::function<void()> call) const {
    if (Sequence* s = GetSequence()) s->Insert(time, std::make_unique<CallbackTween>(0.0f, std::move(call)));
    return *this;
}

SequenceHandle SequenceHandle::JoinCallback(std::function<void()> call) const {
    if (Sequence* s = GetSequence()) s->Join(std::make_unique<CallbackTween>(0.0f, std::move(call)));
    return *this;
}

}  // namespace mj
