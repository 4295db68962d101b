/*
 * Collects tween handles so that they can be killed together, pruning the inactive ones as the
 * list grows.
 */
#include "TweenScope.h"

#include <algorithm>
#include <utility>

namespace mj {

TweenScope::TweenScope(TweenScope&& other) noexcept
    : _handles(std::exchange(other._handles, {})), _pruneAt(other._pruneAt) {}

TweenScope& TweenScope::operator=(TweenScope&& other) noexcept {
    if (this != &other) {
        // The scope's own tweens are killed before it takes over the other's; the self check keeps
        // a self-move from killing them.
        KillAll();
        _handles = std::exchange(other._handles, {});
        _pruneAt = other._pruneAt;
    }
    return *this;
}

TweenHandle TweenScope::Add(const TweenHandle& handle) {
    // Finished tweens are dropped now and then so a long-lived scope does not grow.
    if (_handles.size() >= _pruneAt) {
        std::erase_if(_handles, [](const TweenHandle& h) { return !h.IsActive(); });
        // With 20 handles still active the next prune comes at 40, so its cost is spread over many
        // adds.
        _pruneAt = std::max<size_t>(32, _handles.size() * 2);
    }
    _handles.push_back(handle);
    return handle;
}

void TweenScope::KillAll() {
    // The list is emptied first, so a handle added while the kills run lands in the new list and
    // does not disturb the loop.
    auto handles = std::exchange(_handles, {});
    for (auto& h : handles) h.Kill();
}

size_t TweenScope::ActiveCount() const {
    return size_t(
        std::count_if(_handles.begin(), _handles.end(), [](const TweenHandle& h) { return h.IsActive(); }));
}

}  // namespace mj
