/*
 * Joins the dressing room's controller and its page into one game state, inheriting StateOf's
 * constructors.
 */
#pragma once

#include "UI/Elements/DressingRoomPage.h"
#include "scenes/dressing/DressingController.h"
#include "shell/IState.h"

namespace mj {

class DressingState : public StateOf<DressingController, DressingRoomPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
