#include "EngineeringElement.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"

namespace mj {

// Parts, outlines and hoses need a picture and a collider: the touch and the fit test use both.
EngineeringElement::EngineeringElement(Node& part, EngineeringElementType type)
    : node(&part),
      spriteRenderer(&RequireComponent<SpriteRenderer>(part, true)),
      defaultPosition(part.Position()),
      engineeringElementType(type),
      collider(&RequireComponent<Collider>(part)) {
    node->SetActive(true);
    spriteRenderer->color = Color{1, 1, 1, 0};
}

EngineeringContourElement::EngineeringContourElement(Node& outline, EngineeringElementType type)
    : node(&outline),
      spriteRenderer(&RequireComponent<SpriteRenderer>(outline)),
      defaultPosition(outline.Position()),
      engineeringElementType(type),
      collider(&RequireComponent<Collider>(outline)) {
    node->SetActive(false);
}

}  // namespace mj
