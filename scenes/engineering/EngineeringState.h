#pragma once

#include "UI/Elements/EngineeringPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "EngineeringHangar".
class EngineeringState : public StateOf<SceneController<"EngineeringHangar">, EngineeringPage> {
  public:
    EngineeringState() : StateOf("EngineeringState", true) {}
};

}  // namespace mj
