#pragma once

#include "core/Math.h"
#include "scenes/dressing/DressingElementType.h"

namespace mj {

class Collider;
class Node;
class SpriteRenderer;

// The dashed outline on the astronaut where one suit piece belongs; shown from the start.
struct DressingContourElement {
    DressingContourElement(Node& outline, DressingElementType type);

    Node* const node;
    SpriteRenderer* const spriteRenderer;
    const Vec3 defaultPosition;
    const DressingElementType dressingElementType;
    Collider* const collider;
};

}  // namespace mj
