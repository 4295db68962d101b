#pragma once

#include <string>

namespace mj {

// What the engine drives once per frame: the game itself, or a demo.
class Game {
  public:
    virtual ~Game() = default;
    virtual void Update() = 0;
    // Name of the current game state, for scripts ("wait-state") and the trace; empty when none.
    virtual std::string CurrentStateName() const { return {}; }
    // The run ends: what the game still holds open is closed while the trace still records.
    virtual void Close() {}
};

}  // namespace mj
