#pragma once

#include "UI/Elements/SpacePage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class SpaceState : public StateOf<SceneController<JourneyStop::Space>, SpacePage> {
  public:
    SpaceState() : StateOf(JourneyStop::Space) {}
};

}  // namespace mj
