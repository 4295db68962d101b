#pragma once

#include <vector>

#include "core/Pointer.h"
#include "shell/Journey.h"

namespace mj {

// How the bot child plays one scene. The bot picks the player by the state it plays and asks it
// for one move at a time; a player reads what is on screen and touches only through the pointer.
class ScenePlayer {
  public:
    virtual ~ScenePlayer() = default;

    // The stop this player plays, such as JourneyStop::Engineering.
    virtual JourneyStop Stop() const = 0;

    // The pointer events of the next move, one per frame; empty when there is nothing to do yet.
    // The journey counts from 0 and tells the player which rocket this trip is about.
    virtual std::vector<PointerEvent> NextGesture(int journey) = 0;
};

}  // namespace mj
