#pragma once

#include <memory>

#include "shell/GameManager.h"
#include "shell/Journey.h"

namespace mj {

class AdsService;
class SpacePool;

// The whole game, built in start-up order over the loaded scene: the page manager with a page for
// every stop, the hint hand, the state controller with the shared pool, the first switch, the ads
// and the music. ads may be null (no advertising). The journey starts at start as if the scene
// before had just switched to it.
class GameAssembly : public GameManager {
  public:
    explicit GameAssembly(AdsService* ads, JourneyStop start = JourneyStop::MainMenu);
    ~GameAssembly() override;

  private:
    void Build(AdsService* ads, JourneyStop start);

    std::unique_ptr<BaseUIManager> _uiManager;
    std::unique_ptr<SpacePool> _spacePool;
};

}  // namespace mj
