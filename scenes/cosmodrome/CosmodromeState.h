#pragma once

#include "UI/Elements/CosmodromePage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class CosmodromeState : public StateOf<SceneController, CosmodromePage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
