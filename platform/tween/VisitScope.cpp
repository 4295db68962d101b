#include "VisitScope.h"

#include "TweenManager.h"
#include "core/Services.h"

namespace mj {

TweenManager& VisitScope::Manager() {
    return *Platform().tweens;
}

NodeTweens VisitScope::Replace(const void* target) {
    Manager().Kill(target);
    return Nodes();
}

SequenceHandle VisitScope::Sequence(const void* target) {
    SequenceHandle sequence = Manager().CreateSequence(target);
    _tweens.Add(sequence);
    return sequence;
}

TweenHandle VisitScope::Delay(float seconds, std::function<void()> step, bool ignoreTimeScale) {
    return _tweens.Add(Manager().DelayedCall(seconds, std::move(step), ignoreTimeScale));
}

void VisitScope::End() {
    // Subscriptions first: a kill must not be answered by a handler of this visit.
    auto subscriptions = std::exchange(_subscriptions, {});
    subscriptions.clear();
    _tweens.KillAll();
}

}  // namespace mj
