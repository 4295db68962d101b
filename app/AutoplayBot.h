#pragma once

#include <deque>
#include <string>

#include "HangarPlayer.h"
#include "core/Math.h"
#include "core/Pointer.h"
#include "core/Random.h"

namespace mj {

class Engine;
class Node;

// A bot child that plays journey after journey: it waits a moment in the menu and presses play,
// plays the scenes it knows as a child would, taps where the hint hand shows, now and then taps
// empty space, and leaves with the home button from every scene it can not play yet. It only ever uses the
// pointer, like a child.
class AutoplayBot {
  public:
    AutoplayBot(Engine& engine, unsigned seed);
    void Step(float deltaTime);
    int Journeys() const { return _journeys; }

  private:
    void Decide();
    bool PlayScene();
    bool KnowsScene() const { return _state == "EngineeringState"; }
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
    std::deque<PointerEvent> _pending;  // the rest of a gesture, one event a frame
    HangarPlayer _hangar{_engine, _random};
    int _journeys = 0;
    float _adSeen = 0, _adPatience = 2;
};

}  // namespace mj
