/*
 * Ties the command post's controller to its page through StateOf and adds no behaviour of its own.
 */
#pragma once

#include "UI/Elements/CommandPostPage.h"
#include "scenes/command_post/CommandPostController.h"
#include "shell/IState.h"

namespace mj {

class CommandPostState : public StateOf<CommandPostController, CommandPostPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
