#pragma once

#include "UI/Elements/CommandPostPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over its scene node.
class CommandPostState : public StateOf<SceneController, CommandPostPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
