/*
 * Ties the school's controller to its page through StateOf, inheriting its constructors unchanged.
 */
#pragma once

#include "UI/Elements/SchoolPage.h"
#include "scenes/school/SchoolController.h"
#include "shell/IState.h"

namespace mj {

class SchoolState : public StateOf<SchoolController, SchoolPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
