/*
 * Gathers one outline's renderer, collider and starting place and makes the outline visible; both
 * components are required, and the fields stay fixed afterwards.
 */
#include "DressingContourElement.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"

namespace mj {

DressingContourElement::DressingContourElement(Node& outline, DressingElementType type)
    : node(&outline),
      spriteRenderer(&RequireComponent<SpriteRenderer>(outline)),
      defaultPosition(outline.Position()),
      dressingElementType(type),
      collider(&RequireComponent<Collider>(outline)) {
    node->SetActive(true);
}

}  // namespace mj
