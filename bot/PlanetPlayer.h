#pragma once

#include <vector>

#include "ScenePlayer.h"

namespace mj {

class Engine;
class Random;

// How the bot child lands on the Moon: it looks at the waving astronaut a moment, then touches it.
class PlanetPlayer : public ScenePlayer {
  public:
    PlanetPlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::Planet; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    Engine& _engine;
    Random& _random;
};

}  // namespace mj
