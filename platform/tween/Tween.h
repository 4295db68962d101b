#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Ease.h"

namespace mj {

enum class LoopType { Restart, Yoyo, Incremental };

// One running animation. The manager (or a sequence) owns it; game code talks to it through a
// TweenHandle. Subclasses say what a progress value means (Apply) and read their start in OnStart.
class Tween {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    uint64_t Id() const { return _id; }
    void SetId(uint64_t id) { _id = id; }
    const void* Target() const { return _target; }
    void SetTarget(const void* target) { _target = target; }

    void SetEase(Ease ease) { _ease = ease; }
    void SetLoops(int count, LoopType type);
    void SetDelay(float seconds) { _delay = seconds > 0 ? seconds : 0; }
    void SetSpeedBased(bool on) { _speedBased = on; }
    void SetIgnoreTimeScale(bool on) { _ignoreTimeScale = on; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    virtual void SetRelative(bool) {}
    void OnComplete(std::function<void()> f) { _onComplete = std::move(f); }
    void OnUpdate(std::function<void()> f) { _onUpdate = std::move(f); }
    void OnStepComplete(std::function<void()> f) { _onStepComplete = std::move(f); }

    bool IsAlive() const { return _state == State::Waiting || _state == State::Playing; }
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    bool IsNested() const { return _nested; }
    void SetNested() { _nested = true; }

    // Seconds played after the delay; with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity when endless).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return _loop; }

    // Advances a top-level tween by its own clock's delta.
    void Advance(float deltaTime);
    void Kill();
    // Jumps to the end value and calls OnComplete; an endless tween ends its current loop.
    void Complete();

    // Sequences place a nested tween on their own time line: delay plus every loop (endless counts once).
    float Span() const;
    // time counts from the start of the tween's slot, its delay included.
    void SeekNested(float time);
    void RewindNested();
    bool HasBegun() const { return _started; }

    virtual bool Involves(const void* target) const { return IsAlive() && _target == target; }
    // Kills nested tweens of that target; the tween itself is left to the caller.
    virtual void KillNested(const void*) {}
    virtual void VisitNested(const std::function<void(Tween&)>&) {}

  protected:
    Tween() = default;

    virtual void OnStart() {}
    // Length of the change for speed-based tweens; none means speed-based is ignored.
    virtual std::optional<float> Distance() const { return std::nullopt; }
    // eased is the eased progress 0..1 (already reversed on the way back of a yoyo).
    virtual void Apply(float eased, int loop) = 0;
    virtual void OnLoopBegin(int) {}
    virtual void OnLoopEnd(int) {}

    bool IsForwardLoop(int loop) const { return _loopType != LoopType::Yoyo || loop % 2 == 0; }
    int IncrementOf(int loop) const { return _loopType == LoopType::Incremental ? loop : 0; }
    void SetDuration(float seconds) { _duration = seconds > 0 ? seconds : 0; }
    virtual void OnKilled() {}

  private:
    enum class State { Waiting, Playing, Completed, Killed };

    bool Endless() const { return _loops < 0; }
    int LastLoop() const { return Endless() ? _loop : _loops - 1; }
    int NestedLastLoop() const { return Endless() ? 0 : _loops - 1; }
    void Start();
    void Render(int loop, float fraction);
    void BeginLoop(int loop);
    void EndLoop(int loop);
    void Finish(int lastLoop);
    void PlayZeroLength();
    void SeekForward(float position);
    void SeekBackward(float position);

    uint64_t _id = 0;
    const void* _target = nullptr;
    Ease _ease = DEFAULT_EASE;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0;
    bool _speedBased = false;
    bool _ignoreTimeScale = false;
    bool _paused = false;
    bool _nested = false;
    std::function<void()> _onComplete, _onUpdate, _onStepComplete;

    State _state = State::Waiting;
    bool _started = false;
    float _waited = 0;
    int _loop = 0;         // whole loops done
    float _loopTime = 0;   // seconds into the current loop
    float _position = -1;  // nested only: seconds after the delay, -1 before the start
    float _duration = 0;   // the speed until a speed-based tween starts
};

}  // namespace mj
