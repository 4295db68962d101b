/*
 * Gives scene controllers their shared behaviour: the constructor finds the scene's nodes,
 * subscribes to the timer resets, then fits and tints what the scene shows. The scene node stays
 * hidden until Prepare, and Dispose hides it again and ends the visit with whatever was started
 * through it. The idle timer starts locked, so Idle counts nothing before UnlockTimer. After
 * ListenToDrags, touch events store the pointer position that PointerWorld and HoldPoint later
 * turn into world points.
 */
#include "GameController.h"

#include "content/Require.h"
#include "core/Camera.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "core/Time.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/IUiManager.h"
#include "shell/InputComponent.h"
#include "shell/PlayerController.h"
#include "shell/ScreenShape.h"
#include "shell/StateController.h"
#include "tween/TweenManager.h"
#include "ui/UiSystem.h"

namespace mj {

namespace {
constexpr float NARROW_SCALE = 1.54f;
constexpr float POINTER_DEPTH = 10;
}  // namespace

GameController::GameController(const JourneyStep& step, bool switchesShip) : _step(step) {
    GameManager& gm = *GameManager::Instance;
    // The nodes first: a controller that fails to build must leave no callback behind.
    _state = &Require(Require(Platform().scene->Root(), "States"), step.sceneNode);
    _background = &Require(*_state, "Background");
    // A finished hint and a touch both restart the count, so the next hint waits a full idle time
    // after either.
    Listen(gm.handHelper->ResetTimer, [this] { ResetIdleTimer(); });
    Listen(InputComponent::ResetIdleTimer, [this] { ResetIdleTimer(); });
    _state->SetActive(false);
    _mainCamera = Platform().camera;
    _shipName = ShipTypeName(gm.playerController->shipType);
    // Needs _background bound above, and sets _isIPhone, which the fitting methods read.
    // ReloadShip likewise depends on _shipName being set first.
    FitToScreen();
    ReloadMoon();
    if (switchesShip) ReloadShip();
}

// _visit is the last member declared and so the first destroyed, which ends the callbacks holding
// this while the other members still exist.
GameController::~GameController() = default;

void GameController::FitToScreen() {
    const Screen& screen = *Platform().screen;
    _isIPhone = IsNarrowScreen(float(screen.Width()), float(screen.Height()));
    ResizeSpriteToScreen(*_background, false);
}

void GameController::OnScreenResize() {
    FitToScreen();
}

IUiElement* GameController::FindPage() const {
    return GameManager::Instance->stateController->Pages().PageNamed(_step.page);
}

bool GameController::SwitchScene(JourneyStop stop) {
    if (!IsCurrent()) return false;
    GameManager::Instance->stateController->SetState(stop);
    return true;
}

bool GameController::SwitchScene() {
    // Checked here as well as in the overload, because finding the next stop already goes through
    // the state controller.
    if (!IsCurrent()) return false;
    return SwitchScene(GameManager::Instance->stateController->NextStop(_step.stop));
}

TweenHandle GameController::SwitchSceneAfter(float seconds) {
    return Delay(seconds, [this] { SwitchScene(); });
}

bool GameController::IsCurrent() const {
    GameManager* gm = GameManager::Instance;
    return gm && gm->stateController && gm->stateController->CurrentController() == this;
}

void GameController::Idle() {
    if (_isTimerLocked) return;
    _idleTimer += Platform().time->deltaTime;
    // While the hand is busy the time keeps adding up without asking for a hint. With the default
    // of 3 seconds and frames of 1/30 second, IdleHelper runs after about 90 unlocked frames, then
    // the count starts over.
    if (_idleTimer >= _idleTime && !GameManager::Instance->handHelper->isBusy) {
        _idleTimer = 0;
        IdleHelper();
    }
}

void GameController::UnlockTimer() {
    _isTimerLocked = false;
    ResetIdleTimer();
}

void GameController::ResetIdleTimer() {
    _idleTimer = 0;
    // This also breaks off a hint in progress and frees the hand.
    GameManager::Instance->handHelper->HideHand();
}

void GameController::Prepare() {
    _state->SetActive(true);
}

void GameController::Dispose() {
    _state->SetActive(false);
    _visit.End();
}

void GameController::ListenToDrags() {
    Listen(InputComponent::OnTouch, [this](Node* node, Vec3 position, Vec3 delta) {
        // Stored before the handler runs, so a HoldPoint call inside OnTouch or OnDragging uses
        // the new position. A release stores nothing, and HoldPoint then still gives the last
        // touch or drag.
        _pointerPosition = position;
        OnTouch(node, position, delta);
    });
    Listen(InputComponent::OnTouchEnd, [this](Vec3 position, Vec3 delta) { OnTouchEnd(position, delta); });
    Listen(InputComponent::OnDragging, [this](Vec2 position, Vec3 delta) {
        _pointerPosition = {position.x, position.y, 0};
        OnDragging(position, delta);
    });
}

Vec3 GameController::HoldPoint() const {
    return PointerWorld() + Vec3{0, FingerLift(STICK_Y_OFFSET), 0};
}

float GameController::FingerLift(float lift) {
    // Without a UI system the press counts as a finger and gets the full lift.
    return Platform().ui && Platform().ui->PressedByMouse() ? 0 : lift;
}

Vec3 GameController::PointerWorld(float liftPixels) const {
    // This lift is added in screen pixels before the conversion, while HoldPoint adds its own in
    // world units afterwards.
    return _mainCamera->ScreenToWorld({_pointerPosition.x, _pointerPosition.y + liftPixels, POINTER_DEPTH});
}

void GameController::ResizeSpriteToScreen(Node& background, bool isMoon) {
    if (!background.GetComponent<SpriteRenderer>()) return;
    FitLikeBackground(background);
    // Has to follow the fit, which has just written the background's position to this node.
    if (_isIPhone && isMoon) background.SetPosition({0, -10.7f, 0});
}

void GameController::FitLikeBackground(Node& node) const {
    // Both branches write scale and position, so a window that turns wide again goes back to scale
    // 1 at the origin.
    if (_isIPhone) {
        node.SetLocalScale({NARROW_SCALE, NARROW_SCALE, NARROW_SCALE});
        node.SetPosition({0, 2.58f, 0});
    } else {
        node.SetLocalScale({1, 1, 1});
        node.SetPosition({0, 0, 0});
    }
}

void GameController::ReloadMoon() {
    Node* moon = _state->Find("Moon");
    if (!moon) return;
    Color tint = GameManager::Instance->playerController->MoonColor();
    if (auto* sr = moon->GetComponent<SpriteRenderer>()) sr->color = tint;
    if (Node* shine = moon->Find("Shine"))
        if (auto* sr = shine->GetComponent<SpriteRenderer>()) sr->color = tint;
}

void GameController::ReloadShip() {
    Node* ship = _state->Find("Ship");
    if (!ship) return;
    // Exactly the children bearing the ship's name are shown; if none does, all are hidden.
    for (const auto& child : ship->Children()) child->SetActive(child->name == _shipName);
}

SoundManager& GameController::Sound() {
    return *GameManager::Instance->soundManager;
}

void GameController::KillTweens(Node& node) {
    Platform().tweens->Kill(&node);
}

}  // namespace mj
