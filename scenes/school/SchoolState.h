#pragma once

#include "UI/Elements/SchoolPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class SchoolState : public StateOf<SceneController<JourneyStop::School>, SchoolPage> {
  public:
    SchoolState() : StateOf(JourneyStop::School) {}
};

}  // namespace mj
