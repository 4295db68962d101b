#pragma once

#include <string>
#include <vector>

#include "ScenePlayer.h"

namespace mj {

class Engine;
class Node;
class Random;

// How the bot child plays the school, from what is on screen: it presses an animal button, now
// and then another one first, then taps a figure: the journey's astronaut (JourneyPlan.h), or any
// figure shown when that one is not, so over nine journeys each astronaut is chosen.
class SchoolPlayer : public ScenePlayer {
  public:
    static constexpr float SECOND_BUTTON_CHANCE = 0.35f;

    SchoolPlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::School; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    std::vector<PointerEvent> TapAt(const std::string& path) const;
    std::vector<Node*> ShownFigures() const;
    bool Chosen() const;

    Engine& _engine;
    Random& _random;
    int _buttonsLeft = -1;  // presses still to make before a figure is tapped; -1 before the plan
};

}  // namespace mj
