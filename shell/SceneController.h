#pragma once

#include "shell/GameController.h"
#include "shell/Journey.h"

namespace mj {

// The plain base controller over a stop's scene node, for scenes without logic of their own yet;
// it reports the controller name the journey table gives.
template <JourneyStop Stop>
class SceneController : public GameController {
  public:
    SceneController() : GameController(StepOf(Stop).sceneNode, StepOf(Stop).controller) {}
};

}  // namespace mj
