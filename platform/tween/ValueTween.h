/*
 * Animates a value of any type that can be blended, measured and added. The overloads of
 * LerpValue, ValueDistance and AddValue supply these operations, and the Tweenable concept demands
 * them. ValueTween reads its start through the getter when the base class starts it, settles the
 * end, and then writes a blended value through the setter on each render.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <optional>
#include <utility>

#include "Tween.h"
#include "core/Math.h"

namespace mj {

// t is not clamped: values outside 0..1 extrapolate, which incremental loops rely on.
inline float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color LerpValue(Color a, Color b, float t) {
    return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

inline float ValueDistance(float a, float b) {
    return std::abs(b - a);
}
inline float ValueDistance(Vec2 a, Vec2 b) {
    return Distance(a, b);
}
inline float ValueDistance(Vec3 a, Vec3 b) {
    return Distance(a, b);
}
// Alpha counts like the other channels: a change of 1 in red and 1 in alpha gives about 1.41.
inline float ValueDistance(Color a, Color b) {
    float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
    return std::sqrt(r * r + g * g + bl * bl + al * al);
}

inline float AddValue(float a, float b) {
    return a + b;
}
inline Vec2 AddValue(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 AddValue(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color AddValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A new value type needs all three overloads before it can be tweened.
template <class T>
concept Tweenable = requires(T a, float t) {
    { LerpValue(a, a, t) } -> std::convertible_to<T>;
    { ValueDistance(a, a) } -> std::convertible_to<float>;
    { AddValue(a, a) } -> std::convertible_to<T>;
};

// Drives any value through a getter and a setter; the start is read when the tween starts.
template <Tweenable T>
class ValueTween : public Tween {
  public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {
        SetDuration(duration);
    }

    void SetRelative(bool relative) override { _relative = relative; }

  protected:
    // For a relative tween _end holds an offset until now: start 10 and offset 5 give an end of
    // 15. This overwrites _end, so a second run would add the start again. AdjustEnd is not called
    // for relative tweens.
    void OnStart() override {
        _start = _get();
        if (_relative)
            _end = AddValue(_start, _end);
        else
            AdjustEnd(_start, _end);
    }
    // Lets a subclass bend the end once the start is known (the shortest way round for angles).
    virtual void AdjustEnd(const T&, T&) {}
    // Meaningful only after OnStart, when both ends are final.
    std::optional<float> Distance() const override { return ValueDistance(_start, _end); }

    void Apply(float eased, int loop) override {
        int step = IncrementOf(loop);
        // Covers the first loop and every loop of the other loop types.
        if (step == 0) return _set(LerpValue(_start, _end, eased));
        // Each incremental loop starts where the previous one ended.
        T from = LerpValue(_start, _end, float(step));
        // From 0 to 10, loop 2 runs from 20 to 30, so an eased progress of 0.5 sets 25.
        T to = LerpValue(_start, _end, float(step + 1));
        _set(LerpValue(from, to, eased));
    }

  private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{}, _end{};
    bool _relative = false;
};

}  // namespace mj
