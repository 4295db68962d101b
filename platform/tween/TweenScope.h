#pragma once

#include <cstddef>
#include <vector>

#include "TweenHandle.h"

namespace mj {

// Owns the tweens a scene controller starts: handle.SetScope(scope) (or scope.Add(handle)) puts one
// in; destroying the scope or KillAll() kills them all without completing them. Safe whether the
// manager or the scope goes first.
class TweenScope {
  public:
    TweenScope() = default;
    ~TweenScope() { KillAll(); }
    TweenScope(TweenScope&& other) noexcept;
    TweenScope& operator=(TweenScope&& other) noexcept;
    TweenScope(const TweenScope&) = delete;
    TweenScope& operator=(const TweenScope&) = delete;

    TweenHandle Add(const TweenHandle& handle);
    void KillAll();
    size_t ActiveCount() const;

  private:
    std::vector<TweenHandle> _handles;
    size_t _pruneAt = 32;
};

}  // namespace mj
