/*
 * Joins the cosmodrome's controller and its page into one game state, inheriting StateOf's
 * constructors.
 */
#pragma once

#include "UI/Elements/CosmodromePage.h"
#include "scenes/cosmodrome/CosmodromeController.h"
#include "shell/IState.h"

namespace mj {

class CosmodromeState : public StateOf<CosmodromeController, CosmodromePage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
