#include "DressingElement.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"

namespace mj {

DressingElement::DressingElement(Node& piece, DressingElementType type, int restLayer,
                                 const DressingContourElement& contour)
    : node(&piece),
      spriteRenderer(&RequireComponent<SpriteRenderer>(piece, true)),
      defaultPosition(piece.Position()),
      restScale(piece.LocalScale()),
      dressingElementType(type),
      collider(&RequireComponent<Collider>(piece)),
      layer(restLayer),
      contourElement(&contour) {
    node->SetActive(true);
    // A visit left while this piece was held must not start the next one drawn on top.
    spriteRenderer->sortingOrder = layer;
}

}  // namespace mj
