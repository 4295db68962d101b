#pragma once

#include "UI/Elements/GymPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class GymState : public StateOf<SceneController<JourneyStop::Gym>, GymPage> {
  public:
    GymState() : StateOf(JourneyStop::Gym) {}
};

}  // namespace mj
