#include "SpaceController.h"

#include <algorithm>
#include <cmath>

#include "Objects/SpaceDrift.h"
#include "Objects/SpacePool.h"
#include "UI/Elements/SpacePage.h"
#include "audio/AudioSource.h"
#include "content/Require.h"
#include "core/Camera.h"
#include "core/Node.h"
#include "core/Random.h"
#include "core/Screen.h"
#include "core/Services.h"
#include "core/Time.h"
#include "fx/ParticleEmitter.h"
#include "physics/Collider.h"
#include "scenes/space/SpaceShipCollisionTrigger.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/SoundManager.h"
#include "shell/StateController.h"
#include "tween/TweenManager.h"

namespace mj {

namespace {
constexpr float MOON_HOLDER_FACTOR = 1.25f;
}  // namespace

SpaceController::SpaceController(const JourneyStep& step) : GameController(step) {
    ListenToDrags();
    _page = &RequirePage<SpacePage>();
    _spacePool = GameManager::Instance->stateController->spacePool;
    Node& rocket = Require(*_state, "Ship/" + _shipName);
    _trigger = std::make_unique<SpaceShipCollisionTrigger>(RequireComponent<Collider>(rocket), *this);
    _ship = std::make_unique<Ship>(rocket, Require(rocket, "Fire1"), Require(rocket, "Fire2"));
    _stars = std::make_unique<StarField>(Require(*_state, "Stars"), STAR_FLASH_TIME);
    _moon = &Require(*_state, "Moon");
    _moonHolder = &Require(*_state, "MoonHolder");
    _coinSparkle = &Require<ParticleEmitter>(*_state, "CoinSparkle");
    _hitSpark = &Require<ParticleEmitter>(*_state, "HitSpark");
    _spacePool->ChangeSpaceParent(_state);
    PlaceMoon();
    _moon->SetPosition(_moonHolder->Position());
}

SpaceController::~SpaceController() = default;

// The Moon's place is one unit in from the screen's top-right corner; it waits beyond the corner.
void SpaceController::PlaceMoon() {
    const Screen& screen = *Platform().screen;
    float x = _mainCamera->ScreenToWorld({float(screen.Width()), 0, 0}).x;
    // In y-up screen pixels the point (height, 0) lies on the bottom edge: minus its world y is the top.
    float y = -_mainCamera->ScreenToWorld({float(screen.Height()), 0, 0}).y;
    _defaultMoonPosition = {x - 1, y - 1, 0};
    _moonHolder->SetPosition({MOON_HOLDER_FACTOR * x, MOON_HOLDER_FACTOR * y, 0});
}

void SpaceController::OnScreenResize() {
    GameController::OnScreenResize();
    PlaceMoon();
    // A resize never lets the Moon show early nor leaves it off its corner once it has come.
    if (!_isMoonComing) {
        _moon->SetPosition(_moonHolder->Position());
    } else if (!Platform().tweens->IsTweening(_moon)) {
        _moon->SetPosition(_defaultMoonPosition);
    }
}

void SpaceController::Prepare() {
    GameController::Prepare();
    _timer = 0;
    Node& rocket = *_ship->node;
    rocket.SetPosition(_defaultShipPosition);
    // A wobble cut short by the home button last time must not leave the rocket tilted.
    rocket.SetRotation({0, 0, 0});
    _ship->ResetFire();
    Sound().ReservPlayLoopSFX(SFXType::RocketEngine1);
    Sound().reservSfxChannel->volume = ENGINE_VOLUME;
}

void SpaceController::Show() {
    _ship->StartFire();
    _isTimerAvailable = true;
}

// A press on a collider and every drag already set the pointer (ListenToDrags); a release does too.
void SpaceController::OnTouchEnd(Vec3 position, Vec3) {
    _pointerPosition = position;
}

void SpaceController::Update() {
    float deltaTime = Platform().time->deltaTime;
    if (_isTimerAvailable) {
        _timer += deltaTime;
        SpawnAsteroid(deltaTime);
        SpawnCoin(deltaTime);
        if (_timer >= MAX_TIMER_VALUE) {
            _timer = MAX_TIMER_VALUE;
            _isTimerAvailable = false;
            ShowMoon();
        }
        _page->FillProgressBar(_timer, MAX_TIMER_VALUE);
    }
    Steer(deltaTime);
    _stars->Update(deltaTime);
}

// Up or down towards the finger's height while it is inside the band; outside it the rocket waits.
void SpaceController::Steer(float deltaTime) {
    float target = PointerWorld().y;
    if (target < -BAND_HALF_HEIGHT || target > BAND_HALF_HEIGHT) return;
    Node& rocket = *_ship->node;
    Vec3 at = rocket.Position();
    float step = SHIP_SPEED * deltaTime;
    float y = std::abs(target - at.y) <= step ? target : at.y + std::copysign(step, target - at.y);
    rocket.SetPosition({at.x, y, 0});
}

void SpaceController::SpawnAsteroid(float deltaTime) {
    if (_asteroidSpawnTimer <= ASTEROID_SPAWN_TIME) {
        _asteroidSpawnTimer += deltaTime;
        return;
    }
    _asteroidSpawnTimer = 0;
    Random& random = *Platform().random;
    float y = random.Range(-BAND_HALF_HEIGHT, BAND_HALF_HEIGHT);
    auto type = AsteroidType(random.Range(0, ASTEROID_TYPE_COUNT));
    DriftAcross<Asteroid>(Tweens(), _spacePool->GetAsteroid(type), _asteroids, y, ASTEROID_MOVE_SPEED,
                          [this](Asteroid* asteroid) { _spacePool->ReturnAsteroid(asteroid); });
}

void SpaceController::SpawnCoin(float deltaTime) {
    if (_coinSpawnTimer <= COIN_SPAWN_TIME) {
        _coinSpawnTimer += deltaTime;
        return;
    }
    _coinSpawnTimer = 0;
    float y = NextCoinHeight();
    DriftAcross<Coin>(Tweens(), _spacePool->GetCoin(), _coins, y, ASTEROID_MOVE_SPEED,
                      [this](Coin* coin) { _spacePool->ReturnCoin(coin); });
}

// The coins make a zig-zag line, a step up or down from the newest coin still flying, turning back
// at the band's edges; with none flying a new line starts at a random height and direction.
float SpaceController::NextCoinHeight() {
    Random& random = *Platform().random;
    if (_coins.empty()) {
        float y = random.Range(-BAND_HALF_HEIGHT, BAND_HALF_HEIGHT);
        _coinYStep = random.Range(0, 2) == 0 ? COIN_SPAWN_Y_STEP : -COIN_SPAWN_Y_STEP;
        return y;
    }
    float last = _coins.back()->node->LocalPosition().y;
    if (last <= -BAND_HALF_HEIGHT || last >= BAND_HALF_HEIGHT) _coinYStep = -_coinYStep;
    return last + _coinYStep;
}

void SpaceController::ShipCollisionTrigger(bool isCoin, Node& coin) {
    // During a wobble nothing counts: a coin met then flies on.
    if (_isShipCollided) return;
    if (isCoin)
        CatchCoin(coin);
    else
        HitAsteroid(coin);
}

void SpaceController::CatchCoin(Node& node) {
    auto found = std::find_if(_coins.begin(), _coins.end(), [&](const Coin* c) { return c->node == &node; });
    // A coin that is not this flight's (one still fading out with the menu, say) is not counted.
    if (found == _coins.end()) return;
    Coin* coin = *found;
    Sound().PlaySFX(SFXType::DotBeep);
    KillTweens(*coin->node);
    _coinSparkle->GetNode()->SetPosition(coin->node->Position());
    _coinSparkle->Play();
    _spacePool->ReturnCoin(coin);
    _coins.erase(found);
    _page->AddCoin();
}

void SpaceController::HitAsteroid(const Node& asteroid) {
    Sound().PlaySFX(SFXType::RocketHit);
    _isShipCollided = true;
    Node& rocket = *_ship->node;
    // A puff of dust where the two bump.
    _hitSpark->GetNode()->SetPosition((rocket.Position() + asteroid.Position()) * 0.5f);
    _hitSpark->Play();
    Random& random = *Platform().random;
    // A hit while the flight fades out after home points no hint into a scene being left.
    if (_isHelperEnabled && IsCurrent()) {
        int d = _ranges[size_t(random.Range(0, int(_ranges.size())))];
        Vec3 from = rocket.Position();
        GameManager::Instance->handHelper->MoveHelp(from, from + Vec3{0, float(d), 0});
    }
    KillTweens(rocket);
    int r = _rotateRanges[size_t(random.Range(0, int(_rotateRanges.size())))];
    Tweens().Rotate(rocket, float(r), WOBBLE_HALF_TIME).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
        _isShipCollided = false;
    });
}

void SpaceController::ShowMoon() {
    LockTimer();
    _isHelperEnabled = false;
    _isMoonComing = true;
    Tweens().Move(*_moon, _defaultMoonPosition, MOON_ANIMATION_TIME).SetEase(Ease::Linear).OnComplete([this] {
        SwitchSceneAfter(PLANET_DELAY);
    });
}

void SpaceController::Dispose() {
    Sound().StopReservSFX();
    Sound().reservSfxChannel->volume = 1;
    _ship->StopFire();
    for (Asteroid* asteroid : _asteroids) {
        KillTweens(*asteroid->node);
        _spacePool->ReturnAsteroid(asteroid);
    }
    _asteroids.clear();
    for (Coin* coin : _coins) {
        KillTweens(*coin->node);
        _spacePool->ReturnCoin(coin);
    }
    _coins.clear();
    _isTimerAvailable = false;
    GameController::Dispose();
}

}  // namespace mj
