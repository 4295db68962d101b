#pragma once

#include "content/Require.h"
#include "physics/PolygonCollider.h"
#include "scenes/cosmodrome/CosmodromeSlidingElement.h"

namespace mj {

// The boarding trap with the stairs, pushed away in the sixth step; its outline is a polygon.
class CosmodromeTrapElement : public CosmodromeSlidingElement {
  public:
    CosmodromeTrapElement(Node& node, Node& trapHolder, GameController& gameController, VisitScope& visit,
                          std::function<void()> action)
        : CosmodromeSlidingElement(node, RequireComponent<PolygonCollider>(node), trapHolder, gameController,
                                   visit, std::move(action)) {}
};

}  // namespace mj
