/*
 * Takes the alpha of the UI manager's placeholder as the cover's opacity, or 1 without a manager.
 */
#include "StartCover.h"

#include "UI/BaseUIManager.h"
#include "shell/GameManager.h"
#include "ui/Image.h"

namespace mj {

float CoverOpacity(const Engine& engine) {
    const auto* game = dynamic_cast<const GameManager*>(engine.GetGame());
    if (!game || !game->uiManager) return 1;
    return game->uiManager->Placeholder().color.a;
}

}  // namespace mj
