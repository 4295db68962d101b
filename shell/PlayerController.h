#pragma once

#include <array>

#include "core/Math.h"
#include "shell/AstronautType.h"
#include "shell/ShipType.h"

namespace mj {

// The player profile: sound switches, the chosen astronaut and rocket, the Moon and suit colours.
// Saved as one compact JSON record under "PlayerData" at every change.
class PlayerController {
  public:
    static constexpr const char* SAVE_KEY = "PlayerData";

    bool isSFXEnabled = true;
    bool isMusicEnabled = true;
    AstronautType astronautType = AstronautType::Dog1;
    ShipType shipType = ShipType::Ship1;
    int moonColor = 0;
    int playerColor = 1;
    const std::array<Color, 5> moonColors;
    const std::array<Color, 4> playerColors;

    PlayerController();

    // Overwrites the defaults member by member from the saved record; a member that is missing,
    // of the wrong type or outside its table keeps its default.
    void LoadData();
    // Traces the save; one that could not be written carries "ok": false and the game plays on.
    void SaveData();
    void SetAstronautType(AstronautType type);
    void SetShipType(ShipType type);
    void NextMoon();

    Color MoonColor() const { return moonColors[size_t(moonColor)]; }
    Color PlayerColor() const { return playerColors[size_t(playerColor)]; }
    // The record exactly as it is saved.
    std::string Serialize() const;
    void Deserialize(const std::string& text);
};

}  // namespace mj
