#include "EngineeringElement.h"

#include "content/ContentError.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"

namespace mj {

namespace {

// Parts, outlines and hoses need a picture and a collider: the touch and the fit test use both.
template <class T>
T* Need(T* component, const Node& node, const char* what) {
    if (!component) throw ContentError(node.Path() + ": needs a " + what);
    return component;
}

}  // namespace

EngineeringElement::EngineeringElement(Node& part, EngineeringElementType type)
    : node(&part),
      spriteRenderer(Need(part.GetComponentInChildren<SpriteRenderer>(), part, "sprite")),
      defaultPosition(part.Position()),
      engineeringElementType(type),
      collider(Need(part.GetComponent<Collider>(), part, "collider")) {
    node->SetActive(true);
    spriteRenderer->color = Color{1, 1, 1, 0};
}

EngineeringContourElement::EngineeringContourElement(Node& outline, EngineeringElementType type)
    : node(&outline),
      spriteRenderer(Need(outline.GetComponent<SpriteRenderer>(), outline, "sprite")),
      defaultPosition(outline.Position()),
      engineeringElementType(type),
      collider(Need(outline.GetComponent<Collider>(), outline, "collider")) {
    node->SetActive(false);
}

}  // namespace mj
