#pragma once

#include "core/Math.h"
#include "scenes/dressing/DressingElementType.h"

namespace mj {

class Collider;
class Node;
class SpriteRenderer;
struct DressingContourElement;

// A suit piece lying in the room; the child drags it onto its own outline.
struct DressingElement {
    // layer: the sorting order the piece takes whenever it comes to rest.
    DressingElement(Node& piece, DressingElementType type, int layer, const DressingContourElement& contour);

    Node* node;
    SpriteRenderer* spriteRenderer;
    Vec3 defaultPosition;
    Vec3 restScale;  // the piece's own scale, which breathing swells about
    DressingElementType dressingElementType;
    Collider* collider;
    bool isAssembled = false;
    int layer;
    const DressingContourElement* contourElement;
};

}  // namespace mj
