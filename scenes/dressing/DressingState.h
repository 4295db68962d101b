#pragma once

#include "UI/Elements/DressingRoomPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "DressingRoom".
class DressingState : public StateOf<SceneController<"DressingRoom">, DressingRoomPage> {
  public:
    DressingState() : StateOf("DressingState", true) {}
};

}  // namespace mj
