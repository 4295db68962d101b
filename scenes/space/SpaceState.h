#pragma once

#include "UI/Elements/SpacePage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "Space".
class SpaceState : public StateOf<SceneController<"Space">, SpacePage> {
  public:
    SpaceState() : StateOf("SpaceState", true) {}
};

}  // namespace mj
