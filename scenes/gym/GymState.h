/*
 * Binds the gym controller to its page, with StateOf's constructors.
 */
#pragma once

#include "UI/Elements/GymPage.h"
#include "scenes/gym/GymController.h"
#include "shell/IState.h"

namespace mj {

class GymState : public StateOf<GymController, GymPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
