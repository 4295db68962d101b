#pragma once

#include "content/Require.h"
#include "physics/BoxCollider.h"
#include "scenes/cosmodrome/CosmodromeSlidingElement.h"

namespace mj {

// The service tower beside the rocket, pushed away in the fifth step.
class CosmodromeTowerElement : public CosmodromeSlidingElement {
  public:
    CosmodromeTowerElement(Node& node, Node& towerHolder, GameController& gameController, VisitScope& visit,
                           std::function<void()> action)
        : CosmodromeSlidingElement(node, RequireComponent<BoxCollider>(node), towerHolder, gameController,
                                   visit, std::move(action)) {}
};

}  // namespace mj
