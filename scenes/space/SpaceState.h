#pragma once

#include "UI/Elements/SpacePage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class SpaceState : public StateOf<SceneController, SpacePage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
