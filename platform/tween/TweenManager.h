#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "SequenceHandle.h"
#include "Tween.h"
#include "TweenHandle.h"
#include "ValueTween.h"

namespace mj {

// Owns and advances every tween of one engine (Platform().tweens in the game; tests make their own).
// Tweens made during Update start advancing on the next Update. Kills take effect at once;
// the killed tweens are dropped at the end of the update.
class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Each tween takes the scaled or the unscaled delta, as it was set up.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Tweens a value from what get() returns when the tween starts (after its delay) to end.
    // target is what Kill(target) and IsTweening(target) match; it may be null.
    template <Tweenable T>
    TweenHandle To(const void* target, std::type_identity_t<std::function<T()>> get,
                   std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        auto tween = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration);
        tween->SetTarget(target);
        return Add(std::move(tween));
    }
    SequenceHandle CreateSequence(const void* target = nullptr);
    // Calls f after the given seconds; by default on real time, so a paused game still gets it.
    TweenHandle DelayedCall(float seconds, std::function<void()> f, bool ignoreTimeScale = true,
                            const void* target = nullptr);
    // Takes in a tween of any kind (value, path, sequence, or one of your own).
    TweenHandle Add(std::unique_ptr<Tween> tween);

    // Kills every tween, sequence and delayed call of the target, and the target's tweens nested
    // in other sequences (those sequences play on). Returns how many top-level ones it killed.
    int Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    void KillAll(bool complete = false);
    int ActiveCount() const;
    // What it holds, killed or not yet dropped: top-level tweens, the sequences among them, and the
    // ids handles can still find (nested tweens included).
    struct Held {
        int tweens = 0, sequences = 0, ids = 0;
    };
    Held HeldCounts() const;

    // For handles and sequences.
    Tween* Find(uint64_t id) const;
    std::unique_ptr<Tween> Extract(uint64_t id);

  private:
    void RemoveDead();
    std::vector<Tween*> Matching(const std::function<bool(const Tween&)>& match) const;

    std::shared_ptr<TweenManager*> _self;
    std::vector<std::unique_ptr<Tween>> _tweens;
    std::vector<std::unique_ptr<Tween>> _pending;
    std::unordered_map<uint64_t, Tween*> _byId;
    uint64_t _nextId = 0;
};

}  // namespace mj
