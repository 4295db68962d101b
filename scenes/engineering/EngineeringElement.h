#pragma once

#include "core/Math.h"
#include "scenes/engineering/EngineeringElementType.h"

namespace mj {

class Collider;
class Node;
class SpriteRenderer;

// A part the child drags onto its outline; invisible until the assembly fades it in.
struct EngineeringElement {
    EngineeringElement(Node& part, EngineeringElementType type);

    Node* node;
    SpriteRenderer* spriteRenderer;
    Vec3 defaultPosition;
    EngineeringElementType engineeringElementType;
    Collider* collider;
    bool isAssembled = false;
};

// The slot where a part belongs; hidden until it is offered.
struct EngineeringContourElement {
    EngineeringContourElement(Node& outline, EngineeringElementType type);

    Node* const node;
    SpriteRenderer* const spriteRenderer;
    const Vec3 defaultPosition;
    const EngineeringElementType engineeringElementType;
    Collider* const collider;
};

}  // namespace mj
