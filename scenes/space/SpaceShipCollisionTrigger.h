#pragma once

#include "core/Event.h"

namespace mj {

class Collider;
class Node;
class SpaceController;

// Sits on the rocket: each collider the rocket's trigger area starts to overlap is reported to the
// flight, a coin told apart by its "Coin" tag. It stops reporting when it goes.
class SpaceShipCollisionTrigger {
  public:
    static constexpr const char* COIN_TAG = "Coin";

    SpaceShipCollisionTrigger(Collider& rocket, SpaceController& controller);

    SpaceController* spaceController;

  private:
    void OnTriggerEnter(Node& other);

    Subscription _subscription;
};

}  // namespace mj
