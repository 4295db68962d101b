#pragma once

#include <memory>
#include <string>

#include "core/Event.h"
#include "runtime/Game.h"
#include "shell/ContentHolder.h"
#include "shell/Journey.h"

namespace mj {

class AdsManager;
class AdsService;
class BaseUIManager;
class HandHelper;
class InputComponent;
class PlayerController;
class SoundManager;
class StateController;

// The one root object of the game: builds the managers in a fixed order at start-up and drives
// everything from its per-frame update. Reached through GameManager::Instance.
class GameManager : public Game {
  public:
    static GameManager* Instance;

    std::unique_ptr<BaseUIManager> uiManager;
    std::unique_ptr<StateController> stateController;
    ContentHolder contentHolder;
    std::unique_ptr<PlayerController> playerController;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<HandHelper> handHelper;
    std::unique_ptr<AdsManager> adsManager;

    // The scene must be loaded. ads may be null (no advertising). The journey starts at start as if
    // the scene before had just switched to it.
    explicit GameManager(AdsService* ads, JourneyStop start = JourneyStop::MainMenu);
    ~GameManager() override;

    void Update() override;
    std::string CurrentStateName() const override;
    void AddGamesCount();
    int GamesCount() const { return _gamesCount; }

  private:
    void BindSceneData();
    void TearDown();
    void Init();
    void ResizeCamera();

    void OnScreenResize();

    AdsService* _ads;
    JourneyStop _start;
    Subscription _resize;
    std::unique_ptr<InputComponent> _inputComponent;
    int _gamesCount = 0;
};

}  // namespace mj
