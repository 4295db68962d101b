/*
 * Turns the rocket collider's trigger-enter event into a call on the controller. The tag alone
 * decides the coin flag, so any other node is reported as no coin.
 */
#include "SpaceShipCollisionTrigger.h"

#include "core/Node.h"
#include "physics/Collider.h"
#include "scenes/space/SpaceController.h"

namespace mj {

SpaceShipCollisionTrigger::SpaceShipCollisionTrigger(Collider& rocket, SpaceController& controller)
    : spaceController(&controller) {
    _subscription = rocket.onTriggerEnter.Subscribe([this](Node& other) { OnTriggerEnter(other); });
}

void SpaceShipCollisionTrigger::OnTriggerEnter(Node& other) {
    spaceController->ShipCollisionTrigger(other.tag == COIN_TAG, other);
}

}  // namespace mj
