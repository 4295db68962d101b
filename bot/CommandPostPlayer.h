#pragma once

#include <vector>

#include "ScenePlayer.h"

namespace mj {

class Engine;
class Node;
class Random;

// How the bot child plays the command post, from what is on screen: it draws from the dot reached
// last towards the glowing one, the line's end held above the finger; now and then it lifts the
// finger halfway and starts again.
class CommandPostPlayer : public ScenePlayer {
  public:
    CommandPostPlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::CommandPost; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    Engine& _engine;
    Random& _random;
};

}  // namespace mj
