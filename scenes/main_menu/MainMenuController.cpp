/*
 * Runs the animated backdrop of the main menu. The constructor finds the scene nodes and borrows
 * the asteroid pool, Prepare starts the cruise and the engine sound, and Update spawns asteroids
 * and advances the stars. Dispose undoes Prepare: it restores the sound channel, locks Update,
 * ends the tweens and hands the asteroids back.
 */
#include "MainMenuController.h"

#include <algorithm>

#include "Objects/SpaceDrift.h"
#include "Objects/SpacePool.h"
#include "audio/AudioSource.h"
#include "content/Require.h"
#include "core/Camera.h"
#include "core/Node.h"
#include "core/Random.h"
#include "core/Screen.h"
#include "core/Services.h"
#include "core/Time.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/StateController.h"

namespace mj {

namespace {
constexpr float SPAWN_HEIGHT = 5.5f;
constexpr float CRUISE_TIME = 12;
constexpr int CRUISE_RESOLUTION = 10;
constexpr float ENGINE_VOLUME = 0.3f;
}  // namespace

MainMenuController::MainMenuController(const JourneyStep& step) : GameController(step, false) {
    inputComponentState = false;
    Node& shipNode = Require(*_state, "Ship");
    _stars = std::make_unique<StarField>(Require(*_state, "Stars"), STAR_FLASH_TIME);
    _ship = std::make_unique<Ship>(shipNode, Require(shipNode, "Fire1"), Require(shipNode, "Fire2"));
    shipNode.SetPosition(_defaultShipPosition);
    _moon = &Require(*_state, "Moon");
    _earth = &Require(*_state, "Earth");
    _spacePool = GameManager::Instance->stateController->spacePool;
    _spacePool->ChangeSpaceParent(_state);
    _waypoints = {Vec3{-3.21f, 0.74f, 0}, Vec3{2.42f, 1.55f, 0}, Vec3{3.26f, -0.28f, 0},
                  Vec3{-0.35f, -2.06f, 0}, Vec3{-2.83f, 0, 0}};
    PlaceCornerBodies();
}

MainMenuController::~MainMenuController() = default;

// The Moon sits in the top-right corner and the Earth in the bottom-left, both growing with wider screens.
void MainMenuController::PlaceCornerBodies() {
    const Screen& screen = *Platform().screen;
    // Negating these values to reach the opposite edges relies on the camera being centred on the
    // world origin.
    float x = _mainCamera->ScreenToWorld({float(screen.Width()), 0, 0}).x;
    float y = _mainCamera->ScreenToWorld({float(screen.Height()), 0, 0}).y;
    float a = _mainCamera->Aspect();
    // In y-up screen pixels the point (height, 0) lies on the bottom edge: its world y is the bottom.
    _moon->SetPosition({x, -y, 0});
    _moon->SetLocalScale({a, a, a});
    _earth->SetPosition({-x, y, 0});
    _earth->SetLocalScale({a, a, a});
}

void MainMenuController::OnScreenResize() {
    GameController::OnScreenResize();
    PlaceCornerBodies();
}

void MainMenuController::Prepare() {
    GameController::Prepare();
    Node& ship = *_ship->node;
    // An earlier visit can leave the ship anywhere along its path, so each one starts from the
    // same spot.
    ship.SetPosition(_defaultShipPosition);
    _ship->ResetFire();
    _ship->StartFire();
    std::vector<Vec3> path(_waypoints.begin(), _waypoints.end());
    // With -1 loops and Yoyo the ship flies the path forwards, then backwards, without end; each
    // direction takes CRUISE_TIME.
    Tweens()
        .Path(ship, path, CRUISE_TIME, PathType::CatmullRom, PathMode::Full3D, CRUISE_RESOLUTION, true)
        .SetEase(Ease::InSine)
        .SetLoops(-1, LoopType::Yoyo);
    // Dispose sets this lock, so a further visit would stay frozen unless it were cleared here.
    _isUpdateLocked = false;
    SoundManager& sound = *GameManager::Instance->soundManager;
    sound.ReservPlayLoopSFX(SFXType::RocketEngine1);
    // The channel belongs to the sound manager, which is why Dispose puts the volume back to 1.
    sound.reservSfxChannel->volume = ENGINE_VOLUME;
}

void MainMenuController::Update() {
    if (_isUpdateLocked) return;
    SpawnAsteroid();
    _stars->Update(Platform().time->deltaTime);
}

void MainMenuController::SpawnAsteroid() {
    // Time adds up until it exceeds ASTEROID_SPAWN_TIME, and the spawn comes on the following
    // call. The timer then restarts from 0, dropping any overshoot.
    if (_asteroidSpawnTimer <= ASTEROID_SPAWN_TIME) {
        _asteroidSpawnTimer += Platform().time->deltaTime;
        return;
    }
    _asteroidSpawnTimer = 0;
    Random& random = *Platform().random;
    float y = random.Range(-SPAWN_HEIGHT, SPAWN_HEIGHT);
    auto type = AsteroidType(random.Range(0, ASTEROID_TYPE_COUNT));
    float speed = float(random.Range(2, 4));
    // The callback captures this controller, so the drift must not outlive it; ending the visit in
    // Dispose sees to that.
    DriftAcross<Asteroid>(Tweens(), _spacePool->GetAsteroid(type), _asteroidList, y, speed,
                          [this](Asteroid* asteroid) { _spacePool->ReturnAsteroid(asteroid); });
}

void MainMenuController::Dispose() {
    SoundManager& sound = *GameManager::Instance->soundManager;
    sound.StopReservSFX();
    sound.reservSfxChannel->volume = 1;
    _isUpdateLocked = true;
    _ship->StopFire();
    // The cruise and the drifting asteroids stop with the visit; the asteroids go back to the pool.
    Visit().End();
    // This has to come after the visit ends: a drift still running could move an asteroid already
    // back in the pool, or return it a second time.
    for (Asteroid* asteroid : _asteroidList) _spacePool->ReturnAsteroid(asteroid);
    _asteroidList.clear();
    GameController::Dispose();
}

}  // namespace mj
