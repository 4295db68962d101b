#pragma once

#include <optional>
#include <string>

#include "core/Math.h"
#include "core/Random.h"

namespace mj {

class Engine;
class Node;

// A bot child that plays journey after journey: it waits a moment in the menu and presses play,
// taps where the hint hand shows, now and then taps empty space, and leaves with the home button
// from every scene it can not play yet. It only ever uses the pointer, like a child.
class AutoplayBot {
  public:
    AutoplayBot(Engine& engine, unsigned seed);
    void Step(float deltaTime);
    int Journeys() const { return _journeys; }

  private:
    void Decide();
    void TapAt(Vec2 screen);
    bool TapNode(const std::string& path);
    Node* ShownPage() const;
    bool Interactive() const;
    bool AdShown() const;

    Engine& _engine;
    Random _random;
    std::string _state;
    float _inState = 0;
    float _nextAction = 0;
    std::optional<Vec2> _lift;  // a press to release on the next frame
    int _journeys = 0;
    float _adSeen = 0, _adPatience = 2;
};

}  // namespace mj
