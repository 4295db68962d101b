#include "GameAssembly.h"

#include "Objects/SpacePool.h"
#include "UI/BaseUIManager.h"
#include "ads/AdsManager.h"
#include "game/JourneyTable.h"
#include "shell/HandHelper.h"
#include "shell/SoundManager.h"
#include "shell/StateController.h"

namespace mj {

GameAssembly::GameAssembly(AdsService* ads, JourneyStop start) {
    try {
        Build(ads, start);
    } catch (...) {
        // What was built points into the game: it goes before the pages and the pool.
        TearDown();
        throw;
    }
}

GameAssembly::~GameAssembly() {
    TearDown();
}

void GameAssembly::Build(AdsService* ads, JourneyStop start) {
    _uiManager = std::make_unique<BaseUIManager>(Journey());
    uiManager = _uiManager.get();
    handHelper = std::make_unique<HandHelper>();
    _spacePool = std::make_unique<SpacePool>(contentHolder.asteroids, contentHolder.coin);
    stateController = std::make_unique<StateController>(*_uiManager, Journey(), _spacePool.get());
    stateController->SetState(start);
    adsManager = std::make_unique<AdsManager>(ads);
    soundManager->PlayMusic();
    WatchScreen();
}

}  // namespace mj
