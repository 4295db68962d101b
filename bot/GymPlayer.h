#pragma once

#include <vector>

#include "ScenePlayer.h"

namespace mj {

class Engine;
class Random;

// How the bot child plays the gym: a burst of taps on the runner at a few taps a second, and now
// and then a rest long enough for the speed to ebb away and the hint hand to come.
class GymPlayer : public ScenePlayer {
  public:
    GymPlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::Gym; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    std::vector<PointerEvent> Burst(Vec2 at);
    std::vector<PointerEvent> Rest();

    Engine& _engine;
    Random& _random;
};

}  // namespace mj
