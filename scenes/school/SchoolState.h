#pragma once

#include "UI/Elements/SchoolPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "School".
class SchoolState : public StateOf<SceneController<"School">, SchoolPage> {
  public:
    SchoolState() : StateOf("SchoolState", true) {}
};

}  // namespace mj
