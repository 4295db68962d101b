#include "Tank.h"

#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "fx/ParticleEmitter.h"
#include "physics/BoxCollider.h"

namespace mj {

Tank::Tank(Node& marker, Node& dot, ParticleEmitter* smokeEmitter)
    : node(&marker), collider(marker.GetComponent<BoxCollider>()), fuelDot(&dot), smoke(smokeEmitter) {
    if (smoke) smoke->GetNode()->SetPosition(marker.Position());
    fuelDot->SetActive(false);
    node->SetActive(false);
    _fuelDot = fuelDot->GetComponent<SpriteRenderer>();
}

void Tank::SetFuelDotOrder(int orderIndex) {
    if (_fuelDot) _fuelDot->sortingOrder = orderIndex;
}

}  // namespace mj
