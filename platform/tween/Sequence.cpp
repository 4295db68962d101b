/*
 * Plays tweens placed on a shared time line. The building methods fix start times, with _end and
 * _lastStart tracking where the next tween goes. OnStart sorts the slots, then Apply turns eased
 * progress into a time and seeks the nested tweens forward or backward, depending on the time of
 * the call before. The sequence owns its tweens and kills them when it is killed.
 */
#include "Sequence.h"

#include <algorithm>

namespace mj {

Sequence::Sequence() {
    SetEase(Ease::Linear);
}

void Sequence::Place(float start, std::unique_ptr<Tween> tween) {
    if (!tween) return;
    tween->SetNested();
    SetDuration(std::max(Duration(false), start + tween->Span()));
    _slots.push_back({start, std::move(tween)});
}

// A negative time becomes 0. _end stays put, so a later Append ignores the inserted tween.
void Sequence::Insert(float time, std::unique_ptr<Tween> tween) {
    Place(std::max(time, 0.0f), std::move(tween));
}

void Sequence::Append(std::unique_ptr<Tween> tween) {
    if (!tween) return;
    // Read first, since the move below empties the pointer.
    float span = tween->Span();
    _lastStart = _end;
    Place(_end, std::move(tween));
    _end += span;
}

// After a 1 second Append on an empty sequence, joining a 2 second tween starts it at 0 and moves
// _end to 2.
void Sequence::Join(std::unique_ptr<Tween> tween) {
    if (!tween) return;
    _end = std::max(_end, _lastStart + tween->Span());
    Place(_lastStart, std::move(tween));
}

void Sequence::Prepend(std::unique_ptr<Tween> tween) {
    if (!tween) return;
    Shift(tween->Span());
    Place(0, std::move(tween));
}

void Sequence::AppendInterval(float seconds) {
    _end += std::max(seconds, 0.0f);
    SetDuration(std::max(Duration(false), _end));
}

void Sequence::PrependInterval(float seconds) {
    Shift(std::max(seconds, 0.0f));
}

void Sequence::Shift(float seconds) {
    for (auto& slot : _slots) slot.start += seconds;
    _end += seconds;
    _lastStart += seconds;
    SetDuration(Duration(false) + seconds);
}

bool Sequence::Involves(const void* target) const {
    if (!IsAlive()) return false;
    if (Target() == target) return true;
    return std::any_of(_slots.begin(), _slots.end(),
                       [&](const Slot& s) { return s.tween->Involves(target); });
}

void Sequence::KillNested(const void* target) {
    for (auto& slot : _slots) {
        if (slot.tween->Target() == target)
            slot.tween->Kill();
        else
            slot.tween->KillNested(target);
    }
}

void Sequence::VisitNested(const std::function<void(Tween&)>& visit) {
    for (auto& slot : _slots) {
        visit(*slot.tween);
        slot.tween->VisitNested(visit);
    }
}

void Sequence::OnStart() {
    // PlayForward stops at the first slot that starts later, so it needs this order; equal starts
    // keep the order they were added in.
    std::stable_sort(_slots.begin(), _slots.end(),
                     [](const Slot& a, const Slot& b) { return a.start < b.start; });
}

void Sequence::OnLoopBegin(int loop) {
    if (loop == 0 || !IsForwardLoop(loop)) return;
    // Later tweens first, so a property shared by several ends on the earliest start value.
    for (auto it = _slots.rbegin(); it != _slots.rend(); ++it) it->tween->RewindNested();
    // Makes the next Apply play forward, even at time 0.
    _time = -1;
}

void Sequence::Apply(float eased, int) {
    float time = eased * Duration(false);
    // An overshooting ease such as OutBack lets time fall within a forward loop, so time decides
    // the direction, not the loop.
    if (time >= _time)
        PlayForward(time);
    else
        PlayBackward(time);
    _time = time;
}

void Sequence::PlayForward(float time) {
    for (auto& slot : _slots) {
        if (slot.start > time) break;
        slot.tween->SeekNested(time - slot.start);
        // A nested callback may have killed the sequence.
        if (!IsAlive()) return;
    }
}

void Sequence::PlayBackward(float time) {
    // In reverse order the earliest tween writes last, so it wins on a shared property.
    for (auto it = _slots.rbegin(); it != _slots.rend(); ++it) {
        if (!it->tween->HasBegun()) continue;
        it->tween->SeekNested(time - it->start);
        if (!IsAlive()) return;
    }
}

void Sequence::OnKilled() {
    for (auto& slot : _slots) slot.tween->Kill();
}

}  // namespace mj
