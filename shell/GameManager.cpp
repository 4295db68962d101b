/*
 * Builds the game's root object and takes it down again. The constructor registers the instance,
 * binds the authored nodes, sizes the camera and loads the profile, whose switches then go to the
 * sound manager. Frame updates, closing and window resizes are passed on to the state controller
 * and do nothing there until one exists. TearDown serves both the destructor and a constructor
 * that fails.
 */
#include "GameManager.h"

#include "ads/AdsManager.h"
#include "content/Require.h"
#include "core/Camera.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Services.h"
#include "core/Time.h"
#include "shell/HandHelper.h"
#include "shell/IState.h"
#include "shell/InputComponent.h"
#include "shell/PlayerController.h"
#include "shell/ScreenShape.h"
#include "shell/SoundManager.h"
#include "shell/StateController.h"

namespace mj {

GameManager* GameManager::Instance = nullptr;

namespace {
constexpr int TARGET_FRAME_RATE = 30;
constexpr float NARROW_CAMERA_SIZE = 8.66f;
constexpr float CAMERA_SIZE = 7.68f;
constexpr const char* ASTEROID_NAMES[] = {"Asteroid1", "Asteroid2", "Asteroid3", "Asteroid4"};
}  // namespace

GameManager::GameManager() {
    if (!Instance) Instance = this;
    // C++ does not run the destructor of an object whose constructor throws, so the catch block
    // has to call TearDown itself before passing the error on.
    try {
        BindSceneData();
        Platform().time->targetFrameRate = TARGET_FRAME_RATE;
        ResizeCamera();
        playerController = std::make_unique<PlayerController>();
        playerController->LoadData();
        // Has to follow LoadData, or the sound manager would get the defaults instead of the
        // player's saved choice.
        soundManager->SetMusicState(playerController->isMusicEnabled);
        soundManager->SetSFXState(playerController->isSFXEnabled);
    } catch (...) {
        // Content that lacks what the game needs: leave nothing behind that points here.
        TearDown();
        throw;
    }
}

GameManager::~GameManager() {
    TearDown();
}

void GameManager::TearDown() {
    // Controllers first: they unsubscribe and let go of the hand before the managers go.
    stateController.reset();
    adsManager.reset();
    handHelper.reset();
    uiManager = nullptr;
    // The touch events are static and outlive this object, so their remaining handlers are dropped
    // here.
    InputComponent::ResetEvents();
    // Cleared last, so that destructors run above can still reach the game through Instance. A
    // second manager that never became the instance leaves the pointer alone.
    if (Instance == this) Instance = nullptr;
}

// The objects authored with the scene: the sound manager, the templates and the touch surface.
void GameManager::BindSceneData() {
    const Node& root = Platform().scene->Root();
    soundManager = std::make_unique<SoundManager>(Require(root, "SoundManager"));
    Node& templates = Require(root, "ContentHolder");
    for (const char* name : ASTEROID_NAMES) contentHolder.asteroids.push_back(&Require(templates, name));
    contentHolder.coin = &Require(templates, "Coin");
    _inputComponent = std::make_unique<InputComponent>(Require(root, "UI/InputComponent"));
    // A borrowed pointer: the component itself is owned by _inputComponent.
    contentHolder.inputComponent = _inputComponent.get();
}

void GameManager::WatchScreen() {
    _resize = Platform().screen->OnResize.Subscribe([this](int, int) { OnScreenResize(); });
}

// Phones keep one shape; a desktop window may change it, and the view follows.
void GameManager::OnScreenResize() {
    ResizeCamera();
    if (stateController) stateController->OnScreenResize();
}

void GameManager::ResizeCamera() {
    const Screen& screen = *Platform().screen;
    // The same test as in GameController::FitToScreen, so camera and background change shape at
    // the same window size.
    bool narrow = IsNarrowScreen(float(screen.Width()), float(screen.Height()));
    Platform().camera->orthographicSize = narrow ? NARROW_CAMERA_SIZE : CAMERA_SIZE;
}

void GameManager::Update() {
    if (stateController) stateController->Update();
}

std::string GameManager::CurrentStateName() const {
    IState* state = stateController ? stateController->CurrentState() : nullptr;
    return state ? state->Name() : std::string();
}

void GameManager::Close() {
    if (stateController) stateController->Close();
}

void GameManager::AddGamesCount() {
    ++_gamesCount;
    // Asks for an ad on every second counted start: not on 1, on 2, not on 3, on 4. Starts count
    // even while there is no ads manager.
    if (_gamesCount % 2 == 0 && adsManager) adsManager->ShowInterstitialAd();
}

// StateOf calls this after building its controller and needs just this declaration, not the
// GameManager class.
void CountSceneStart() {
    if (GameManager::Instance) GameManager::Instance->AddGamesCount();
}

}  // namespace mj
