/*
 * Ties the menu's controller to its page through StateOf, inheriting its constructors unchanged.
 */
#pragma once

#include "UI/Elements/MainPage.h"
#include "scenes/main_menu/MainMenuController.h"
#include "shell/IState.h"

namespace mj {

class MainMenuState : public StateOf<MainMenuController, MainPage> {
  public:
    using StateOf::StateOf;
};

}  // namespace mj
