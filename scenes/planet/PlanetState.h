#pragma once

#include "UI/Elements/PlanetPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class PlanetState : public StateOf<SceneController, PlanetPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
