#pragma once

#include "shell/AstronautType.h"
#include "shell/ShipType.h"

namespace mj {

// Which rocket and which astronaut the bot child picks on a journey, counted from 0. Every journey
// changes both, and any 54 journeys in a row pick each of the 54 pairs once.
ShipType JourneyShip(int journey);
AstronautType JourneyAstronaut(int journey);

}  // namespace mj
