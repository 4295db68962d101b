#pragma once

#include "UI/Elements/GymPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "Gym".
class GymState : public StateOf<SceneController<"Gym">, GymPage> {
  public:
    GymState() : StateOf("GymState", false) {}
};

}  // namespace mj
