/*
 * Runs a stored function each time a loop of the given duration ends.
 */
#include "CallbackTween.h"

namespace mj {

CallbackTween::CallbackTween(float seconds, std::function<void()> call) : _call(std::move(call)) {
    SetDuration(seconds);
    SetEase(Ease::Linear);
}

void CallbackTween::OnLoopEnd(int) {
    if (_call) _call();
}

}  // namespace mj
