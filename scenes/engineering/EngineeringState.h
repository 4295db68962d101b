/*
 * Binds the engineering controller to its page and takes its constructors from StateOf.
 */
#pragma once

#include "UI/Elements/EngineeringPage.h"
#include "scenes/engineering/EngineeringController.h"
#include "shell/IState.h"

namespace mj {

class EngineeringState : public StateOf<EngineeringController, EngineeringPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
