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
    // The nearest active node with the tag still ahead of the rocket, or null.
    Node* NextAhead(const char* tag, float rocketX) const;
    std::vector<PointerEvent> HoldAt(const Node& rocket, const Node& target);

    Engine& _engine;
    Random& _random;
};

}  // namespace mj
