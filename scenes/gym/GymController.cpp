#include "GymController.h"

#include <algorithm>
#include <cmath>

#include "Objects/AstronautLook.h"
#include "UI/BaseUIManager.h"
#include "UI/Elements/GymPage.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "content/ContentError.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/Time.h"
#include "shell/AstronautType.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/InputComponent.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"

namespace mj {

namespace {
constexpr const char* RUN_STATE = "Run";
constexpr const char* SPEED_PARAMETER = "speedMultiplier";
constexpr const char* HEAD = "Head";
constexpr const char* LEFT_HAND = "HandLeft/LowerHand/Brush";
constexpr const char* RIGHT_HAND = "HandRight/LowerHand/Brush";

// The x distance between the strip's first two tiles.
float TileSpacingOf(const Node& strip) {
    const auto& tiles = strip.Children();
    if (tiles.size() < 2) throw ContentError("\"" + strip.name + "\" needs at least two tiles");
    float spacing = tiles[1]->LocalPosition().x - tiles[0]->LocalPosition().x;
    if (spacing <= 0) throw ContentError("the tiles of \"" + strip.name + "\" must run left to right");
    return spacing;
}

}  // namespace

GymController::GymController(const JourneyStep& step) : GameController(step) {
    _astronaut = &Require(*_state, "Astronaut");
    _animator = &RequireComponent<Animator>(*_astronaut);
    RequireState(*_animator, RUN_STATE);
    _page = &RequirePage<GymPage>();
    _track = &Require(*_state, "Track");
    _strip = &Require(*_track, "Strip");
    _tileSpacing = TileSpacingOf(*_strip);
    _strip->SetLocalPosition({0, 0, 0});
    FitLikeBackground(*_track);
    DressAstronaut();
    Listen(InputComponent::OnTap, [this] { OnTap(); });
}

// The head and both hands hold one child per animal in the same order; only the saved animal's
// three are shown.
void GymController::DressAstronaut() {
    WearChosenLook(GameManager::Instance->playerController->astronautType, Require(*_astronaut, HEAD),
                   Require(*_astronaut, LEFT_HAND), Require(*_astronaut, RIGHT_HAND));
}

void GymController::Show() {
    _isTouchAvailable = true;
}

void GymController::OnTap() {
    if (!_isTouchAvailable) return;
    if (!_isRunning) {
        _animator->Play(RUN_STATE);
        _isRunning = true;
        Sound().PlayLoopSFX(SFXType::Step1);
    }
    AddAnimationSpeed();
}

void GymController::AddAnimationSpeed() {
    _currentSpeed = std::min(_currentSpeed + TAP_SPEED, MAX_SPEED);
    Sound().SetSpeedSFX(TAP_PITCH);
    _currentDistance += 2 * _currentSpeed;
}

void GymController::Update() {
    if (!_isRunning) return;
    // Below the least speed the runner keeps the last pace and pitch until the next tap.
    if (_currentSpeed >= MIN_SPEED) {
        _currentSpeed -= Platform().time->deltaTime;
        SoundManager& sound = Sound();
        sound.SetSpeedSFX(sound.sfxChannel->pitch - PITCH_STEP);
        _animator->SetFloat(SPEED_PARAMETER, _currentSpeed);
    }
    StreamTrack();
    if (_currentDistance >= MAX_DISTANCE && !_isFinished) Finish();
    _page->FillProgressBar(_currentDistance, MAX_DISTANCE);
}

// The floor runs past under the runner at its pace; wrapping by one tile keeps the strip in place.
void GymController::StreamTrack() {
    Vec3 at = _strip->LocalPosition();
    at.x -= _currentSpeed * TRACK_SPEED * Platform().time->deltaTime;
    at.x = std::fmod(at.x, _tileSpacing);
    if (at.x > 0) at.x -= _tileSpacing;
    _strip->SetLocalPosition(at);
}

void GymController::OnScreenResize() {
    GameController::OnScreenResize();
    FitLikeBackground(*_track);
}

void GymController::Finish() {
    _currentDistance = MAX_DISTANCE;
    _isFinished = true;
    Sound().SetSpeedSFX(GOAL_PITCH);
    // The goal is a moment: the flag waves and the gym cheers.
    Sound().PlaySFX(SFXType::Victory1);
    _page->WaveFlag();
    SwitchSceneAfter(NEXT_STATE_DELAY);
}

void GymController::IdleHelper() {
    GameManager::Instance->handHelper->ClickHelp(_astronaut->Position());
}

void GymController::Dispose() {
    // The tap subscription and a pending switch end here, before the runner is put back.
    Visit().End();
    Sound().StopSFX();
    Sound().SetSpeedSFX(1);
    _animator->Reset();
    GameController::Dispose();
}

}  // namespace mj
