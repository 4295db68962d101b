#pragma once

#include "shell/GameController.h"

namespace mj {

// The plain base controller over a stop's scene node, for scenes without logic of their own yet;
// it reports the controller name its row gives.
class SceneController : public GameController {
  public:
    explicit SceneController(const JourneyStep& step) : GameController(step) {}
};

}  // namespace mj
