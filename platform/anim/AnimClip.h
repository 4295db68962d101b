#pragma once

#include <array>
#include <string>
#include <vector>

namespace mj {

enum class AnimProperty { Position, Rotation, Scale, Active, Color };

struct AnimKey {
    float time = 0;
    std::array<float, 4> value{};
};

// Keys sorted by time. `components` says how many values a key sets: position and scale use 2 or 3,
// rotation 1 (z only) or 3, active 1, colour 4.
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    int components = 3;
    std::vector<AnimKey> keys;

    // Linear between keys (a step for active); held flat before the first and after the last key.
    std::array<float, 4> Sample(float time) const;
};

struct AnimEvent {
    float time = 0;
    std::string name;
};

// One state of an animator. Shared between clones, so it never changes once built.
struct AnimClip {
    // What the scene data may give: a state of no length holds a pose; anything shorter than a
    // millisecond, or played faster than this, is a typing slip.
    static constexpr float MIN_LENGTH = 0.001f;
    static constexpr float MAX_LENGTH = 3600;
    static constexpr float MAX_SPEED = 1000;

    float length = 1;
    bool loop = false;
    float speed = 1;
    std::string speedParameter;  // when set, the speed is multiplied by this float parameter
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

}  // namespace mj
