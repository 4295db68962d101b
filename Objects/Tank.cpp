/*
 * Sets up a hose's end on the rocket with marker and fuel dot hidden, and lets the dot's drawing
 * order be changed later.
 */
#include "Tank.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "fx/ParticleEmitter.h"
#include "physics/BoxCollider.h"

namespace mj {

Tank::Tank(Node& marker, Node& dot, ParticleEmitter* smokeEmitter)
    : node(&marker), collider(&RequireComponent<BoxCollider>(marker)), fuelDot(&dot), smoke(smokeEmitter) {
    // Smoke is optional; when present it is moved to the marker, so it rises from the hose's end.
    if (smoke) smoke->GetNode()->SetPosition(marker.Position());
    fuelDot->SetActive(false);
    node->SetActive(false);
    _fuelDot = &RequireComponent<SpriteRenderer>(*fuelDot);
}

void Tank::SetFuelDotOrder(int orderIndex) {
    if (_fuelDot) _fuelDot->sortingOrder = orderIndex;
}

}  // namespace mj
