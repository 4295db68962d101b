#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Objects/Ship.h"
#include "Objects/StarField.h"
#include "shell/GameController.h"

namespace mj {

struct Asteroid;
class SpacePool;

// The scene behind the main page: the rocket cruises between the Earth and the Moon, asteroids
// drift from right to left and stars twinkle. Nothing here reacts to touch.
class MainMenuController : public GameController {
  public:
    explicit MainMenuController(const JourneyStep& step);
    ~MainMenuController() override;

    void Prepare() override;
    void Update() override;
    void Dispose() override;
    void OnScreenResize() override;

    const std::vector<Asteroid*>& Asteroids() const { return _asteroidList; }
    const std::vector<std::unique_ptr<Star>>& Stars() const { return _stars->Stars(); }

  private:
    void SpawnAsteroid();
    void PlaceCornerBodies();

    std::unique_ptr<Ship> _ship;
    std::unique_ptr<StarField> _stars;
    std::vector<Asteroid*> _asteroidList;
    SpacePool* _spacePool = nullptr;
    Node* _moon = nullptr;
    Node* _earth = nullptr;
    float _asteroidSpawnTimer = 0;
    bool _isUpdateLocked = false;
    std::array<Vec3, 5> _waypoints{};
    Vec3 _defaultShipPosition{0.62f, 0.22f, 0};
};

}  // namespace mj
