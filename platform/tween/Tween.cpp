/*
 * Keeps the clock of one tween and turns time into loop index, fraction and callbacks. A top-level
 * tween is driven by Advance with time deltas, a nested one by SeekNested with absolute times that
 * may also run backwards. Both start the tween lazily and share _loop, _loopTime and the loop
 * steps. Hooks and callbacks may kill the tween, so liveness is checked again before going on.
 */
#include "Tween.h"

#include <algorithm>
#include <limits>

namespace mj {

// Any negative count becomes -1 (endless) and 0 becomes 1, so LastLoop never yields a negative
// index.
void Tween::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? -1 : std::max(count, 1);
    _loopType = type;
}

// With a 2 s loop, one loop done and 0.5 s into the next, this gives 2.5, or 0.5 without loops.
float Tween::Elapsed(bool includeLoops) const {
    if (!_started) return 0;
    return includeLoops ? float(_loop) * _duration + _loopTime : _loopTime;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    return Endless() ? std::numeric_limits<float>::infinity() : _duration * float(_loops);
}

// OnStart must run before Distance, because a subclass may read its start value there. A distance
// of 300 at speed 100 becomes a duration of 3 s; a speed of 0 gives a zero-length tween. A nested
// tween keeps its _duration, so starting it does not change its Span.
void Tween::Start() {
    _started = true;
    _state = State::Playing;
    OnStart();
    if (!_speedBased || _nested) return;
    if (auto distance = Distance()) {
        float speed = _duration;
        _duration = speed > 0 ? *distance / speed : 0;
    }
}

void Tween::Render(int loop, float fraction) {
    // Reversal happens before easing, so the way back retraces the same curve: a quarter into a
    // backward loop evaluates the ease at 0.75.
    float progress = IsForwardLoop(loop) ? fraction : 1 - fraction;
    Apply(Evaluate(_ease, progress), loop);
}

void Tween::BeginLoop(int loop) {
    OnLoopBegin(loop);
    Render(loop, 0);
}

void Tween::EndLoop(int loop) {
    // Renders the exact end of the loop, which a frame that steps past it would otherwise miss.
    Render(loop, 1);
    OnLoopEnd(loop);
    if (_onStepComplete && IsAlive()) _onStepComplete();
}

// The counters are set before the callbacks, so OnUpdate already sees all loops done. The state
// turns Completed before _onComplete runs, so a Kill or Complete from inside that callback does
// nothing.
void Tween::Finish(int lastLoop) {
    Render(lastLoop, 1);
    _loop = lastLoop + 1;
    _loopTime = 0;
    if (_onUpdate) _onUpdate();
    if (!IsAlive()) return;
    OnLoopEnd(lastLoop);
    if (!IsAlive()) return;
    if (_onStepComplete) _onStepComplete();
    if (!IsAlive()) return;
    _state = State::Completed;
    if (_onComplete) _onComplete();
}

void Tween::Advance(float deltaTime) {
    if (!IsAlive() || _paused) return;
    if (!_started) {
        _waited += deltaTime;
        if (_waited < _delay) return;
        // Time beyond the delay is passed on: with a delay of 1 s, 0.9 s waited and a delta of 0.3
        // s, the first loop begins with 0.2 s.
        deltaTime = _waited - _delay;
        Start();
        BeginLoop(0);
        if (!IsAlive()) return;
    }
    // Tested after Start, which may set the duration. The loop below would never end for an
    // endless tween of zero length, and the division needs a positive duration.
    if (_duration <= 0) return PlayZeroLength();
    // The phase is whole loops plus a remainder below one loop, so endless loops never drift.
    _loopTime += deltaTime;
    // A long frame may cross several loops, and each gets its end and begin steps. With 1 s loops,
    // a count of 3, 0.5 s played and a delta of 1.7 s, loops 0 and 1 end and loop 2 is at 0.2 s.
    while (_loopTime >= _duration) {
        if (!Endless() && _loop + 1 >= _loops) return Finish(_loop);
        _loopTime -= _duration;
        EndLoop(_loop);
        if (!IsAlive()) return;
        ++_loop;
        BeginLoop(_loop);
        if (!IsAlive()) return;
    }
    Render(_loop, _loopTime / _duration);
    if (_onUpdate) _onUpdate();
}

void Tween::PlayZeroLength() {
    // For an endless tween LastLoop is the current loop, so it finishes at once instead of
    // spinning here forever.
    int last = LastLoop();
    while (_loop < last) {
        EndLoop(_loop);
        if (!IsAlive()) return;
        ++_loop;
        BeginLoop(_loop);
        if (!IsAlive()) return;
    }
    Finish(last);
}

void Tween::Kill() {
    if (!IsAlive()) return;
    _state = State::Killed;
    OnKilled();
}

// Skips any remaining delay, but still starts the tween so that its start and end are known. Loops
// in between are jumped over: OnStepComplete fires once, for the last loop.
void Tween::Complete() {
    if (!IsAlive()) return;
    if (!_started) {
        Start();
        BeginLoop(0);
        if (!IsAlive()) return;
    }
    Finish(LastLoop());
}

float Tween::Span() const {
    return _delay + _duration * float(Endless() ? 1 : _loops);
}

// The position is clamped to the end of the last loop. With a delay of 1 s and two loops of 2 s,
// time 9 gives position 4, and time 0.5 falls in the delay and rewinds.
void Tween::SeekNested(float time) {
    if (_state == State::Killed) return;
    float position = std::min(time - _delay, Span() - _delay);
    if (position < 0) return RewindNested();
    // Once past its end a tween gets the same clamped position on each seek; this keeps it from
    // finishing again.
    if (_started && position == _position) return;
    if (!_started) Start();
    if (position > _position)
        SeekForward(position);
    else
        SeekBackward(position);
}

void Tween::SeekForward(float position) {
    // A negative position means the first entry, or a new one after a rewind, so loop 0 begins
    // again.
    if (_position < 0) {
        _loop = 0;
        _loopTime = 0;
        BeginLoop(0);
        if (!IsAlive()) return;
    }
    int last = NestedLastLoop();
    // A zero-length tween always counts as ended here, which keeps the division on the next line
    // from running with a zero duration.
    bool ends = position >= Span() - _delay;
    int loop = ends ? last : std::min(int(position / _duration), last);
    while (_loop < loop) {
        EndLoop(_loop);
        if (!IsAlive()) return;
        ++_loop;
        BeginLoop(_loop);
        if (!IsAlive()) return;
    }
    _position = position;
    if (ends) return Finish(last);
    _loopTime = position - float(loop) * _duration;
    Render(_loop, _loopTime / _duration);
    if (_onUpdate) _onUpdate();
}

// Playing back (a yoyo sequence): values follow, callbacks other than OnUpdate stay quiet.
void Tween::SeekBackward(float position) {
    // Alive again, so that a later forward seek passes its checks and can finish once more.
    if (_state == State::Completed) _state = State::Playing;
    _position = position;
    int last = NestedLastLoop();
    _loop = _duration > 0 ? std::min(int(position / _duration), last) : last;
    _loopTime = position - float(_loop) * _duration;
    Render(_loop, _duration > 0 ? std::min(_loopTime / _duration, 1.0f) : 1.0f);
    if (_onUpdate) _onUpdate();
}

// A tween that never started leaves its target untouched. Otherwise the start of loop 0 is
// rendered once, and position -1 turns further rewinds into no-ops. _started stays true, so the
// start value read the first time is kept.
void Tween::RewindNested() {
    if (_state == State::Killed || !_started || _position < 0) {
        _position = -1;
        return;
    }
    if (_state == State::Completed) _state = State::Playing;
    _position = -1;
    _loop = 0;
    _loopTime = 0;
    Render(0, 0);
}

}  // namespace mj
