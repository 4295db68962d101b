#pragma once

#include "UI/Elements/DressingRoomPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class DressingState : public StateOf<SceneController<JourneyStop::Dressing>, DressingRoomPage> {
  public:
    DressingState() : StateOf(JourneyStop::Dressing) {}
};

}  // namespace mj
