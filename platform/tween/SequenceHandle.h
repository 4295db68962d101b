#pragma once

#include <functional>

#include "TweenHandle.h"

namespace mj {

// Builds a sequence. The tweens given to it leave the manager and play only as part of it.
// Builder calls return the sequence handle; the TweenHandle settings (SetLoops, OnComplete...)
// return a plain TweenHandle, so put them last or call them on the sequence handle separately.
class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(const TweenHandle& handle) : TweenHandle(handle) {}

    SequenceHandle Append(const TweenHandle& tween) const;
    SequenceHandle Join(const TweenHandle& tween) const;
    SequenceHandle Insert(float time, const TweenHandle& tween) const;
    SequenceHandle Prepend(const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle PrependInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> call) const;
    SequenceHandle InsertCallback(float time, std::function<void()> call) const;
    SequenceHandle JoinCallback(std::function<void()> call) const;

  private:
    class Sequence* GetSequence() const;
    std::unique_ptr<Tween> Take(const TweenHandle& tween) const;
};

}  // namespace mj
