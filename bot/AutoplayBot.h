#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ScenePlayer.h"
#include "core/Math.h"
#include "core/Pointer.h"
#include "core/Random.h"

namespace mj {

class Engine;
class Node;

// A bot child that plays journey after journey: it waits a moment in the menu and presses play,
// plays each scene it knows through that scene's player (Players.h), taps where the hint hand
// shows, now and then taps empty space, and leaves with the home button from every scene it can
// not play yet. It only ever uses the pointer, like a child.
class AutoplayBot {
  public:
    // firstJourney: the number the bot's first journey has, which picks its rocket and astronaut.
    // Without stray taps the bot plays exactly that plan (a stray tap may pick another figure).
    AutoplayBot(Engine& engine, unsigned seed, int firstJourney = 0, bool strayTaps = true);
    void Step(float deltaTime);
    // In the middle of a gesture: the rest of it comes one event a frame.
    bool Busy() const { return !_pending.empty(); }
    // The journey under way: firstJourney, then one more at each return to the menu.
    int JourneyNumber() const { return _journeys; }

  private:
    void Enter(const std::string& state);
    void Decide();
    bool PlayScene();
    ScenePlayer* PlayerFor(JourneyStop stop) const;
    void TapAt(Vec2 screen);
    bool TapNode(const std::string& path);
    bool Interactive() const;
    bool AdShown() const;

    Engine& _engine;
    Random _random;
    std::vector<std::unique_ptr<ScenePlayer>> _players;
    ScenePlayer* _player = nullptr;  // the current scene's, when the bot knows it
    std::string _state;
    const JourneyStep* _step = nullptr;  // the current state's row
    float _inState = 0;
    float _nextAction = 0;
    std::deque<PointerEvent> _pending;  // the rest of a gesture, one event a frame
    int _journeys = 0;
    bool _strayTaps = true;
    float _adSeen = 0, _adPatience = 2;
};

}  // namespace mj
