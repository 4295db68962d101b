#include "EngineeringElement.h"

#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"

namespace mj {

EngineeringElement::EngineeringElement(Node& part, EngineeringElementType type)
    : node(&part),
      spriteRenderer(part.GetComponentInChildren<SpriteRenderer>()),
      defaultPosition(part.Position()),
      engineeringElementType(type),
      collider(part.GetComponent<Collider>()) {
    node->SetActive(true);
    if (spriteRenderer) spriteRenderer->color = Color{1, 1, 1, 0};
}

EngineeringContourElement::EngineeringContourElement(Node& outline, EngineeringElementType type)
    : node(&outline),
      spriteRenderer(outline.GetComponent<SpriteRenderer>()),
      defaultPosition(outline.Position()),
      engineeringElementType(type),
      collider(outline.GetComponent<Collider>()) {
    node->SetActive(false);
}

}  // namespace mj
