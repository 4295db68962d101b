/*
 * Works out a track's value at a given time from its sorted keys.
 */
#include "AnimClip.h"

#include "core/Math.h"

namespace mj {

std::array<float, 4> AnimTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time is now before the last key, so the search stops in range, and b lies strictly later
    // than a, which keeps the division below from being by zero.
    size_t next = 1;
    while (keys[next].time <= time) ++next;
    const AnimKey& a = keys[next - 1];
    const AnimKey& b = keys[next];
    if (property == AnimProperty::Active) return a.value;
    float t = (time - a.time) / (b.time - a.time);
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = Lerp(a.value[i], b.value[i], t);
    return out;
}

}  // namespace mj
