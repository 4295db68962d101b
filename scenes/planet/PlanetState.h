/*
 * Ties the landing's controller to its page through StateOf, inheriting its constructors
 * unchanged.
 */
#pragma once

#include "UI/Elements/PlanetPage.h"
#include "scenes/planet/PlanetController.h"
#include "shell/IState.h"

namespace mj {

class PlanetState : public StateOf<PlanetController, PlanetPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
