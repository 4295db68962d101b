#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Objects/Ship.h"
#include "Objects/StarField.h"
#include "shell/GameController.h"

namespace mj {

struct Asteroid;
struct Coin;
class ParticleEmitter;
class SpacePage;
class SpacePool;
class SpaceShipCollisionTrigger;

// The flight to the Moon: the child steers the rocket up and down while asteroids and a zig-zag
// line of coins drift in from the right; a coin flown into is counted, an asteroid only makes the
// rocket wobble. After 30 s the Moon glides into the top-right corner and the landing follows.
class SpaceController : public GameController {
  public:
    static constexpr float MAX_TIMER_VALUE = 30.0f;
    static constexpr float MOON_ANIMATION_TIME = 2.0f;
    static constexpr float ASTEROID_MOVE_SPEED = 3.0f;
    static constexpr float COIN_SPAWN_TIME = 2.0f;
    static constexpr float COIN_SPAWN_Y_STEP = 1.0f;
    // The rocket's climb or dive speed, world units per second.
    static constexpr float SHIP_SPEED = 15.0f;
    // The play band, world units.
    static constexpr float BAND_HALF_HEIGHT = 5.5f;
    static constexpr float WOBBLE_HALF_TIME = 0.2f;
    static constexpr float PLANET_DELAY = 1.0f;
    // The rocket's loop plays at half volume in flight.
    static constexpr float ENGINE_VOLUME = 0.5f;

    explicit SpaceController(const JourneyStep& step);
    ~SpaceController() override;

    void Prepare() override;
    void Show() override;
    void Update() override;
    void Dispose() override;
    void OnTouchEnd(Vec3 position, Vec3 delta) override;
    void OnScreenResize() override;

    // The rocket's trigger area began to overlap a coin or something else (an asteroid).
    void ShipCollisionTrigger(bool isCoin, Node& coin);

    const std::vector<Asteroid*>& Asteroids() const { return _asteroids; }
    const std::vector<Coin*>& Coins() const { return _coins; }
    Node& Rocket() const { return *_ship->node; }
    Node& Moon() const { return *_moon; }
    Vec3 DefaultMoonPosition() const { return _defaultMoonPosition; }
    float Timer() const { return _timer; }
    bool IsShipCollided() const { return _isShipCollided; }
    bool IsHelperEnabled() const { return _isHelperEnabled; }

  private:
    void SpawnAsteroid(float deltaTime);
    void SpawnCoin(float deltaTime);
    float NextCoinHeight();
    void Steer(float deltaTime);
    void ShowMoon();
    void PlaceMoon();
    void HitAsteroid(const Node& asteroid);
    void CatchCoin(Node& node);

    std::vector<Asteroid*> _asteroids;
    std::vector<Coin*> _coins;
    std::unique_ptr<StarField> _stars;
    SpacePool* _spacePool = nullptr;
    SpacePage* _page = nullptr;
    Node* _moon = nullptr;
    Node* _moonHolder = nullptr;
    std::unique_ptr<Ship> _ship;
    std::unique_ptr<SpaceShipCollisionTrigger> _trigger;
    ParticleEmitter* _coinSparkle = nullptr;
    ParticleEmitter* _hitSpark = nullptr;
    const Vec3 _defaultShipPosition{-6.145f, 0, 0};
    Vec3 _defaultMoonPosition{};
    float _timer = 0;
    float _asteroidSpawnTimer = 0;
    float _coinSpawnTimer = 0;
    float _coinYStep = COIN_SPAWN_Y_STEP;
    bool _isTimerAvailable = false;
    bool _isShipCollided = false;
    bool _isMoonComing = false;
    const std::array<int, 2> _ranges{-2, 2};
    const std::array<int, 2> _rotateRanges{-12, 12};
    bool _isHelperEnabled = true;
};

}  // namespace mj
