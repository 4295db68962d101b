#pragma once

#include <deque>
#include <optional>
#include <string>

#include "core/Math.h"
#include "core/Pointer.h"
#include "core/Random.h"

namespace mj {

class ScriptHost;

// A small child beside the bot: between the bot's moves it now and then presses and holds, drags,
// lets go where it never pressed, presses the home button, turns the screen to another shape
// between 4:3 and 21:9, or leaves the game and comes back (focus lost, then regained; a finger
// held down then is cancelled). It disturbs the journey; the bot goes on playing it.
class RandomToddler {
  public:
    enum class Move { Tap, Hold, Drag, LoneRelease, Home, Resize, Away };

    explicit RandomToddler(unsigned seed);
    // One frame: the next event of its gesture, or maybe a new move when the bot has none under way;
    // returns the move started, if one was.
    std::optional<Move> Step(ScriptHost& host, bool botBusy);
    // In the middle of a gesture: the bot waits.
    bool Busy() const { return !_pending.empty(); }
    // The game is in the background: no frame runs.
    bool Away() const { return _awayFrames > 0; }
    // Moves made so far of that kind, for tests and the run's summary.
    int Made(Move move) const { return _made[int(move)]; }

  private:
    Move Start(ScriptHost& host);
    Move Pick();
    Vec2 AnyPoint(ScriptHost& host);
    void Gesture(Vec2 from, Vec2 to, int frames, int holdFrames);
    void PressHome(ScriptHost& host);
    void Resize(ScriptHost& host);
    void GoAway(ScriptHost& host);

    Random _random;
    std::deque<PointerEvent> _pending;
    bool _pressed = false;  // its own finger is down
    Vec2 _last{};
    int _idleFrames;
    int _awayFrames = 0;
    int _made[int(Move::Away) + 1] = {};
};

// "tap", "hold", "drag", "lone-release", "home", "resize", "away".
const char* MoveName(RandomToddler::Move move);

}  // namespace mj
