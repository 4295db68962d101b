/*
 * Gives elements the controller's timer lock as two closures and keeps the visit, all by
 * reference, so both must outlive the element.
 */
#include "CosmodromeElement.h"

#include "shell/GameController.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace mj {

CosmodromeElement::CosmodromeElement(GameController& gameController, VisitScope& visit)
    : LockTimer([&gameController] { gameController.LockTimer(); }),
      UnlockTimer([&gameController] { gameController.UnlockTimer(); }),
      _visit(visit) {}

SoundManager& CosmodromeElement::Sound() {
    return *GameManager::Instance->soundManager;
}

}  // namespace mj
