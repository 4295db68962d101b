#pragma once

#include "UI/Elements/CommandPostPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class CommandPostState : public StateOf<SceneController<JourneyStop::CommandPost>, CommandPostPage> {
  public:
    CommandPostState() : StateOf(JourneyStop::CommandPost) {}
};

}  // namespace mj
