#pragma once

#include <vector>

#include "ScenePlayer.h"

namespace mj {

class Engine;
class Node;
class Random;

// How the bot child flies to the Moon, from what is on screen: it holds a finger at the height of
// the next coin coming, now and then at an asteroid's instead, and now and then lets go a while.
class SpacePlayer : public ScenePlayer {
  public:
    static constexpr float ASTEROID_CHANCE = 0.15f;
    static constexpr float LET_GO_CHANCE = 0.15f;

    SpacePlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::Space; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    static constexpr float FRAME = 1.0f / 30;
    static constexpr int HOLD_FRAMES_MIN = 20, HOLD_FRAMES_MAX = 75;
    static constexpr int REST_FRAMES_MIN = 20, REST_FRAMES_MAX = 60;
    // Far enough to the right of the rocket that the finger never hides it.
    static constexpr float FINGER_AHEAD = 3.0f;
    static constexpr float JITTER = 2.0f;  // pixels: a finger held still still trembles

    // The nearest active node with the tag still ahead of the rocket, or null.
    Node* NextAhead(const char* tag, float rocketX) const;
    std::vector<PointerEvent> HoldAt(const Node& rocket, const Node& target);

    Engine& _engine;
    Random& _random;
};

}  // namespace mj
