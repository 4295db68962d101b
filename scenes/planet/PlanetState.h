#pragma once

#include "UI/Elements/PlanetPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "Planet".
class PlanetState : public StateOf<SceneController<"Planet">, PlanetPage> {
  public:
    PlanetState() : StateOf("PlanetState", true) {}
};

}  // namespace mj
