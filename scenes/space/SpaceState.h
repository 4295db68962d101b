/*
 * Ties the flight's controller to its page through StateOf, inheriting its constructors unchanged.
 */
#pragma once

#include "UI/Elements/SpacePage.h"
#include "scenes/space/SpaceController.h"
#include "shell/IState.h"

namespace mj {

class SpaceState : public StateOf<SpaceController, SpacePage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
