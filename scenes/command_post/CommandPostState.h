#pragma once

#include "UI/Elements/CommandPostPage.h"
#include "shell/IState.h"
#include "shell/SceneController.h"

namespace mj {

// Until this scene is built, its visit is the plain controller over the scene node "CommandPost".
class CommandPostState : public StateOf<SceneController<"CommandPost">, CommandPostPage> {
  public:
    CommandPostState() : StateOf("CommandPostState", true) {}
};

}  // namespace mj
