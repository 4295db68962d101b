#include "JourneyPlan.h"

namespace mj {

namespace {
// Rocket j % 6 and astronaut j % 9 meet only pairs whose difference is fixed modulo 3; shifting
// the astronaut by one every 18 journeys walks through the three such families.
constexpr int FAMILY = 18;
constexpr int PAIRS = SHIP_TYPE_COUNT * ASTRONAUT_TYPE_COUNT;

int Wrapped(int journey) {
    return ((journey % PAIRS) + PAIRS) % PAIRS;
}
}  // namespace

ShipType JourneyShip(int journey) {
    return ShipType(Wrapped(journey) % SHIP_TYPE_COUNT);
}

AstronautType JourneyAstronaut(int journey) {
    int j = Wrapped(journey);
    return AstronautType((j + j / FAMILY) % ASTRONAUT_TYPE_COUNT);
}

}  // namespace mj
