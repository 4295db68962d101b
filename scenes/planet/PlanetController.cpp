/*
 * Runs the landing as a chain of callbacks: a touch on the front figure swaps in the side figure
 * and tweens it to the flag's spot, arrival starts the planting animation, and that animation's
 * end event sets off the cheer and the delayed scene switch. The two figures stand for one
 * astronaut and trade places by being switched on and off. Show has to run before a touch counts,
 * and Dispose puts figures, flag and animators back.
 */
#include "PlanetController.h"

#include "Objects/AstronautLook.h"
#include "anim/Animator.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Time.h"
#include "fx/ParticleEmitter.h"
#include "physics/Collider.h"
#include "scenes/planet/PlanetAnimationEvents.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/InputComponent.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"

namespace mj {

namespace {
constexpr const char* FINGERS_PATH = "Body/RightHand/Cubit/Fingers";
}  // namespace

PlanetController::PlanetController(const JourneyStep& step) : GameController(step) {
    Listen(InputComponent::OnTouch,
           [this](Node* node, Vec3 position, Vec3 delta) { OnTouch(node, position, delta); });
    _moonSurface = &Require(*_state, "Moon");
    ResizeSpriteToScreen(*_moonSurface, true);
    _astronautFace = &Require(*_state, "AstronautFace");
    RequireComponent<Collider>(*_astronautFace);
    _astronautDefaultPosition = _astronautFace->Position();
    _astronautFaceAnimator = &RequireComponent<Animator>(*_astronautFace);
    _astronautProfile = &Require(*_state, "AstronautProfile");
    _animator = &RequireComponent<Animator>(*_astronautProfile);
    // These two lists cover every state played below, so each name is checked at construction
    // instead of when its turn comes.
    for (const char* state : {"Hello", "Awake"}) RequireState(*_astronautFaceAnimator, state);
    for (const char* state : {"Walk", "SetFlag", "Awake"}) RequireState(*_animator, state);
    _astronautProfileFingers = &Require(*_astronautProfile, FINGERS_PATH);
    _flag = &Require(*_astronautProfileFingers, "Flag");
    // Read while the flag is still in the hand; planting reparents it, and PutFlagInHand needs
    // this local pose to undo that.
    _flagDefaultPosition = _flag->LocalPosition();
    _flagDefaultRotation = _flag->LocalRotation();
    _flagDefaultScale = _flag->LocalScale();
    _celebration = &Require<ParticleEmitter>(*_state, "Celebration");
    _stars = std::make_unique<StarField>(Require(*_state, "Stars"), STAR_FLASH_TIME);
    PlayerController& player = *GameManager::Instance->playerController;
    ShowChosenHead(player.astronautType, *_astronautFace, *_astronautProfile);
    for (Node* figure : {_astronautFace, _astronautProfile}) DressInSuit(*figure, player.PlayerColor());
    // Every visit opens with the front figure waving where it belongs, whatever the last one left.
    _astronautProfile->SetActive(false);
    _astronautFace->SetActive(true);
    _events = std::make_unique<PlanetAnimationEvents>(*_animator, *this);
}

// Defined here because the header only forward-declares PlanetAnimationEvents, and unique_ptr
// needs the complete type to delete it.
PlanetController::~PlanetController() = default;

void PlanetController::OnScreenResize() {
    GameController::OnScreenResize();
    ResizeSpriteToScreen(*_moonSurface, true);
}

void PlanetController::Prepare() {
    GameController::Prepare();
    _astronautFaceAnimator->Play("Hello");
    _animator->enabled = true;
}

void PlanetController::Show() {
    // The lock starts out true, so touches that arrive before this call are ignored.
    _isOnTouchLocked = false;
}

void PlanetController::Update() {
    _stars->Update(Platform().time->deltaTime);
}

bool PlanetController::IsAstronaut(const Node* node) const {
    // A touch may land on a child of the front figure, which counts too; a null node is a miss.
    return node && (node == _astronautFace || node->IsDescendantOf(_astronautFace));
}

void PlanetController::OnTouch(Node* node, Vec3, Vec3) {
    if (_isOnTouchLocked || !IsAstronaut(node)) return;
    LockTimer();
    // Set before the walk starts, so a second touch cannot start it again.
    _isOnTouchLocked = true;
    _astronautFaceAnimator->Play("Awake");
    _astronautFace->SetActive(false);
    _astronautProfile->SetActive(true);
    _animator->Play("Walk");
    Sound().PlayLoopSFX(SFXType::Step1);
    // The end of this tween, not of the walk animation, ends the walk: Arrive then stops the
    // looping steps. Linear easing keeps the pace even over the 2 seconds.
    Tweens()
        .Move(*_astronautProfile, _flagPosition, ASTRONAUT_WALK_TIME)
        .SetEase(Ease::Linear)
        .OnComplete([this] { Arrive(); });
}

void PlanetController::Arrive() {
    _animator->Play("SetFlag");
    Sound().StopSFX();
    _flagTimer = Delay(FLAG_SOUND_DELAY, [] { Sound().PlaySFX(SFXType::SetFlag); });
}

void PlanetController::OnAnimationFinishEvent() {
    // Only the planting ends this way, once a visit.
    if (_isFlagPlanted || _animator->CurrentState() != "SetFlag") return;
    _isFlagPlanted = true;
    static constexpr SFXType VICTORIES[] = {SFXType::Victory1, SFXType::Victory2, SFXType::Victory3};
    Sound().PlaySFX(VICTORIES[Platform().random->Range(0, 3)]);
    // The flag leaves the hand in its planted pose, before the figure relaxes.
    _flag->SetParent(_state);
    _animator->Play("Awake");
    _animator->enabled = false;
    // The front figure takes over where the side figure stopped, so the swap does not jump back to
    // the starting place.
    _astronautFace->SetPosition(_astronautProfile->Position());
    _astronautFace->SetActive(true);
    _astronautProfile->SetActive(false);
    _astronautFaceAnimator->Play("Hello");
    _celebration->Play();
    Delay(MENU_DELAY, [this] {
        // A visit left early moves no colour on.
        if (!IsCurrent()) return;
        GameManager::Instance->playerController->NextMoon();
        SwitchScene();
    });
}

void PlanetController::IdleHelper() {
    GameManager::Instance->handHelper->ClickHelp(_astronautProfile->Position());
}

void PlanetController::PutFlagInHand() {
    // The local pose is rewritten after the change of parent, so it does not matter where the flag
    // was planted.
    _flag->SetParent(_astronautProfileFingers, false);
    _flag->SetLocalPosition(_flagDefaultPosition);
    _flag->SetLocalRotation(_flagDefaultRotation);
    _flag->SetLocalScale(_flagDefaultScale);
}

void PlanetController::Dispose() {
    // The walk, the flag's sound and the pending return to the menu end with the visit.
    Visit().End();
    // Leaving mid-walk means Arrive never runs, so the looping steps are stopped here.
    Sound().StopSFX();
    _astronautProfile->SetPosition(_astronautDefaultPosition);
    _astronautFace->SetPosition(_astronautDefaultPosition);
    PutFlagInHand();
    _astronautProfile->SetActive(false);
    _astronautFace->SetActive(true);
    // Planting leaves this animator disabled, so it is switched on again for the next walk.
    _animator->enabled = true;
    _animator->Reset();
    _astronautFaceAnimator->Reset();
    _celebration->Stop();
    _celebration->Clear();
    GameController::Dispose();
}

}  // namespace mj
