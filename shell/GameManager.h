#pragma once

#include <memory>
#include <string>

#include "core/Event.h"
#include "runtime/Game.h"
#include "shell/ContentHolder.h"
#include "shell/Journey.h"

namespace mj {

class AdsManager;
class BaseUIManager;
class HandHelper;
class InputComponent;
class PlayerController;
class SoundManager;
class StateController;

// The one root object of the game, reached through GameManager::Instance: holds the long-lived
// managers and drives everything from its per-frame update. It binds what the scene authored and
// loads the profile; the game above the scenes (GameAssembly) builds the rest in start-up order.
class GameManager : public Game {
  public:
    static GameManager* Instance;

    // The page manager belongs to the assembled game, which outlives every use of it here.
    BaseUIManager* uiManager = nullptr;
    std::unique_ptr<StateController> stateController;
    ContentHolder contentHolder;
    std::unique_ptr<PlayerController> playerController;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<HandHelper> handHelper;
    std::unique_ptr<AdsManager> adsManager;

    ~GameManager() override;

    void Update() override;
    std::string CurrentStateName() const override;
    void Close() override;
    void AddGamesCount();
    int GamesCount() const { return _gamesCount; }

  protected:
    // The scene must be loaded. Binds the scene's sound manager, templates and touch surface, sets
    // the frame rate and the camera, and loads the profile and its sound switches.
    GameManager();
    // Follows the window's size from now on.
    void WatchScreen();
    // Releases what points into the game, controllers first; safe to call twice.
    void TearDown();

  private:
    void BindSceneData();
    void ResizeCamera();
    void OnScreenResize();

    Subscription _resize;
    std::unique_ptr<InputComponent> _inputComponent;
    int _gamesCount = 0;
};

}  // namespace mj
