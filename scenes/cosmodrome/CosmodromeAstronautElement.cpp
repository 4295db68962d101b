/*
 * Turns a drag of the front view into a walk of the side view. The front view is what the child
 * touches; once its collider meets the target's, it glides home and the side view takes over on
 * the same spot. _canDrag lets the drag move the node, and _astronautUsed, once set, shuts out
 * further touches. The timer lock taken at that meeting is held until the side view has finished
 * its path, and then the step completes.
 */
#include "CosmodromeAstronautElement.h"

#include "Objects/AstronautLook.h"
#include "anim/Animator.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "physics/BoxCollider.h"
#include "shell/GameController.h"
#include "shell/GameManager.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"
#include "tween/TweenManager.h"
#include "tween/VisitScope.h"

namespace mj {

CosmodromeAstronautElement::CosmodromeAstronautElement(Node& astronautFace, Node& astronautProfile,
                                                       Node& target, GameController& gameController,
                                                       VisitScope& visit, std::function<void()> action)
    : CosmodromeElement(gameController, visit),
      _astronautFace(&astronautFace),
      _astronautProfile(&astronautProfile),
      _defaultPosition(astronautFace.Position()),
      _collider(&RequireComponent<BoxCollider>(astronautFace)),
      _targetCollider(&RequireComponent<BoxCollider>(target)),
      _animator(&RequireComponent<Animator>(astronautProfile)),
      _astronautFaceAnimator(&RequireComponent<Animator>(astronautFace)) {
    // The animation states played by name further down are all asked for here, at construction.
    for (const char* state : {"Hello", "Awake"}) RequireState(*_astronautFaceAnimator, state);
    for (const char* state : {"ClimbStairs", "Awake"}) RequireState(*_animator, state);
    _astronautProfile->SetActive(false);
    ShowChosenHead(GameManager::Instance->playerController->astronautType, astronautFace, astronautProfile);
    // After its wave it stands breathing, never frozen mid-wave.
    _visit.Listen(_astronautFaceAnimator->onEvent, [this](const std::string& name) {
        if (name == HELLO_END_EVENT) _astronautFaceAnimator->Play("Awake");
    });
    OnStepComplete = std::move(action);
}

void CosmodromeAstronautElement::Activate() {
    _astronautFaceAnimator->Play("Hello");
}

void CosmodromeAstronautElement::OnTouch(Node*, Vec3, Vec3) {
    // On its way into the rocket it is no longer the child's to carry.
    if (_astronautUsed) return;
    // A glide home from the last release may still be running and would pull the node away from
    // the finger.
    Platform().tweens->Kill(_astronautFace);
    _astronautFaceAnimator->Play("Awake");
    _canDrag = true;
}

void CosmodromeAstronautElement::Update(Vec3 position) {
    if (!_canDrag) return;
    // The collider sits on the front view, so the overlap below is tested where the astronaut is
    // drawn, not under the finger.
    _astronautFace->SetPosition(
        {position.x, position.y + GameController::FingerLift(STICK_Y_OFFSET), position.z});
    if (!_targetCollider->WorldBounds().Overlaps(_collider->WorldBounds())) return;
    LockTimer();
    _canDrag = false;
    // Set before the glide starts: the finger is still down, and without this its release would
    // start a plain glide home in place of the one that leads to the walk.
    _astronautUsed = true;
    ReturnHome([this] { StartAstronautAnimation(); });
}

void CosmodromeAstronautElement::OnTouchEnd(Vec3, Vec3) {
    if (_astronautUsed) return;
    _canDrag = false;
    // A press during the glide need not wait for this callback: OnTouch kills the glide and sets
    // _canDrag itself.
    ReturnHome([this] { _canDrag = true; });
}

void CosmodromeAstronautElement::ReturnHome(std::function<void()> then) {
    Platform().tweens->Kill(_astronautFace);
    // Being speed-based, the move takes units per second, not a duration: at 10, a glide from 5
    // units away lasts about half a second.
    _visit.Nodes()
        .Move(*_astronautFace, _defaultPosition, ELEMENT_RESET_SPEED)
        .SetSpeedBased()
        .OnComplete(std::move(then));
}

void CosmodromeAstronautElement::StartAstronautAnimation() {
    // The front view has just arrived here, so the swap of the two views shows no jump.
    _astronautProfile->SetPosition(_defaultPosition);
    _astronautProfile->SetActive(true);
    _astronautFace->SetActive(false);
    _animator->Play("ClimbStairs");
    std::vector<Vec3> path(std::begin(STAIRS_PATH), std::end(STAIRS_PATH));
    _visit.Nodes()
        .Path(*_astronautProfile, std::move(path), ASTRONAUT_STAIRS_SPEED, PathType::Linear, PathMode::Full3D,
              10, false)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnWaypointChange([this](int waypoint) {
            if (waypoint == 0) Sound().PlayLoopSFX(SFXType::MetalStep);
            if (waypoint != LIFT_WAYPOINT) return;
            _animator->Play("Awake");
            Sound().StopSFX();
            Sound().PlaySFX(SFXType::Elevator);
        })
        .OnComplete([this] {
            // Unlocked before the report, because StepComplete makes the controller open the next
            // step within the same call.
            UnlockTimer();
            _astronautProfile->SetActive(false);
            StepComplete();
        });
}

void CosmodromeAstronautElement::Dispose() {
    // The tweens go first, or a running glide could move the front view after it was put back. The
    // side view's position is left alone, as StartAstronautAnimation sets it anew.
    Platform().tweens->Kill(_astronautFace);
    Platform().tweens->Kill(_astronautProfile);
    _astronautFace->SetPosition(_defaultPosition);
    _astronautFace->SetActive(true);
    _astronautProfile->SetActive(false);
}

std::vector<Vec3> CosmodromeAstronautElement::GetPositions() const {
    // Only a start: the controller takes the end of this drag hint from the ship element.
    return {_astronautFace->Position()};
}

}  // namespace mj
