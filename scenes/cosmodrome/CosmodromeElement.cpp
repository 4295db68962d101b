#include "CosmodromeElement.h"

#include "shell/GameController.h"

namespace mj {

CosmodromeElement::CosmodromeElement(GameController& gameController, VisitScope& visit)
    : LockTimer([&gameController] { gameController.LockTimer(); }),
      UnlockTimer([&gameController] { gameController.UnlockTimer(); }),
      _visit(visit) {}

}  // namespace mj
