#pragma once

#include "UI/Elements/CosmodromePage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "Cosmodrome".
class CosmodromeState : public StateOf<SceneController<"Cosmodrome">, CosmodromePage> {
  public:
    CosmodromeState() : StateOf("CosmodromeState", true) {}
};

}  // namespace mj
