/*
 * Carries the fuelling step through two phases. First the left hose comes in, is dragged to its
 * tank and fills it, which brings in the right hose for the same. When both tanks are filled,
 * SetPipesDraggable opens the take-off phase, where either hose may come off first. A hose's
 * isConnected and canDrag together tell how far it has got, _currentPipe is the one picked up by
 * the finger, and the step completes when _pipesReset reaches the number of hoses.
 */
#include "CosmodromePipeElement.h"

#include "core/Node.h"
#include "core/Services.h"
#include "fx/ParticleEmitter.h"
#include "physics/BoxCollider.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "tween/TweenManager.h"
#include "tween/VisitScope.h"

namespace mj {

CosmodromePipeElement::CosmodromePipeElement(Node& pipeLeft, Node& pipeRight, Node& rocketTankLeft,
                                             Node& rocketTankRight, Node& tankDotLeft, Node& tankDotRight,
                                             ParticleEmitter& smokeShutdownLeft,
                                             ParticleEmitter& smokeShutdownRight, Node& pipeLeftHolder,
                                             Node& pipeRightHolder, GameController& gameController,
                                             VisitScope& visit, std::function<void()> action)
    : CosmodromeElement(gameController, visit),
      _tankLeft(rocketTankLeft, tankDotLeft, &smokeShutdownLeft),
      _tankRight(rocketTankRight, tankDotRight, &smokeShutdownRight) {
    SoundManager* sound = GameManager::Instance->soundManager.get();
    _pipeList.push_back(
        std::make_unique<Pipe>(pipeLeft, PipeType::PipeLeft, pipeLeftHolder, _tankLeft, sound));
    _pipeList.push_back(
        std::make_unique<Pipe>(pipeRight, PipeType::PipeRight, pipeRightHolder, _tankRight, sound));
    OnStepComplete = std::move(action);
}

CosmodromePipeElement::~CosmodromePipeElement() = default;

Pipe* CosmodromePipeElement::PipeOf(PipeType type) const {
    for (const auto& pipe : _pipeList)
        if (pipe->pipeType == type) return pipe.get();
    return nullptr;
}

bool CosmodromePipeElement::CompareNode(const Node* node) const {
    // Also true for a hose that can not be dragged yet. OnTouch filters those out, so the
    // controller may hold this element while _currentPipe is null.
    for (const auto& pipe : _pipeList)
        if (pipe->node == node) return true;
    return false;
}

void CosmodromePipeElement::LaunchPipeAnimation(PipeType pipeType) {
    Pipe* pipe = PipeOf(pipeType);
    if (!pipe) return;
    pipe->LaunchPipeAnimation(
        [this, pipe] {
            // Runs when the hose has come in; until then its tank node is not shown by this step.
            // For the right hose, the unlock below ends the lock Attach took when the left one was
            // connected.
            pipe->tank->node->SetActive(true);
            pipe->canDrag = true;
            UnlockTimer();
        },
        ELEMENT_RESET_SPEED);
}

void CosmodromePipeElement::Activate() {
    LaunchPipeAnimation(PipeType::PipeLeft);
}

void CosmodromePipeElement::OnTouch(Node* node, Vec3, Vec3) {
    // Set from the start of a take-off until shortly after the hose reaches its holder, so hoses
    // come off one at a time.
    if (_isTouchEndLocked) return;
    // Cleared first, so a press on a hose that is not ready does not leave the previous one
    // following the finger.
    _currentPipe = nullptr;
    for (auto& pipe : _pipeList)
        if (pipe->node == node && pipe->canDrag) {
            _currentPipe = pipe.get();
            break;
        }
}

void CosmodromePipeElement::Update(Vec3 position) {
    // The finger is still down when a hose snaps onto its tank. Attach clears canDrag, which keeps
    // the hose there instead of letting the next frame drag it off.
    if (!_currentPipe || !_currentPipe->canDrag) return;
    Pipe& pipe = *_currentPipe;
    pipe.node->SetPosition(position);
    // A hose being taken off just follows the finger.
    if (pipe.isConnected) return;
    if (!pipe.tank->collider->WorldBounds().Overlaps(pipe.collider->WorldBounds())) return;
    Attach(pipe);
}

void CosmodromePipeElement::Attach(Pipe& pipe) {
    LockTimer();
    pipe.node->SetPosition(pipe.tank->node->Position());
    // Connected but not draggable means filling, or filled and waiting for the other hose; a
    // release in this state changes nothing.
    pipe.isConnected = true;
    pipe.canDrag = false;
    pipe.tank->node->SetActive(false);
    bool left = pipe.pipeType == PipeType::PipeLeft;
    // The lock stays on through the filling. After the left tank it lasts until the right hose has
    // come in; after the right tank SetPipesDraggable ends it at once.
    pipe.LaunchTankFillAnimation([this, left] {
        if (left)
            LaunchPipeAnimation(PipeType::PipeRight);
        else
            SetPipesDraggable();
    });
}

void CosmodromePipeElement::SetPipesDraggable() {
    // Both hoses are freed together, so the left one, though filled first, can not be taken off
    // before the right tank is full.
    for (auto& pipe : _pipeList) pipe->canDrag = true;
    _takeOffPhase = true;
    UnlockTimer();
}

void CosmodromePipeElement::OnTouchEnd(Vec3, Vec3) {
    if (!_currentPipe) return;
    Pipe& pipe = *_currentPipe;
    if (!pipe.isConnected) {
        // Short of its tank: back to where it came in, still draggable.
        Platform().tweens->Kill(pipe.node);
        _visit.Nodes().Move(*pipe.node, pipe.defaultPosition, ELEMENT_RESET_SPEED).SetSpeedBased();
        return;
    }
    // No distance is tested: in the take-off phase a plain tap on a hose is enough.
    if (!pipe.canDrag || _isTouchEndLocked) return;
    TakeOff(pipe);
}

// A hose taken off is off the rocket for good: it can not be taken off a second time, so the step
// needs both hoses.
void CosmodromePipeElement::TakeOff(Pipe& pipe) {
    _isTouchEndLocked = true;
    // Nothing in this class sets canDrag again after this, so a hose adds to _pipesReset once.
    pipe.canDrag = false;
    Sound().PlaySFX(SFXType::HoseDisconnect);
    Platform().tweens->Kill(pipe.node);
    _currentPipe = nullptr;
    // The callbacks run later, when _currentPipe no longer names this hose, so they carry their
    // own pointer to it.
    Pipe* hose = &pipe;
    _visit.Nodes()
        .Move(*pipe.node, pipe.pipeHolder->Position(), ELEMENT_RESET_SPEED)
        .SetSpeedBased()
        .OnComplete([this, hose] {
            Sound().PlaySFX(SFXType::Stream);
            ++_pipesReset;
            if (hose->tank->smoke) hose->tank->smoke->Play();
            _visit.Delay(TOUCH_END_LOCK_TIME, [this, hose] {
                hose->tank->fuelDot->SetActive(false);
                _isTouchEndLocked = false;
            });
            // The count is 1 after the first hose and 2, the list's size, after the second, in
            // whichever order they come off. The delay above is still pending then, so the last
            // fuel dot goes out after the step has completed.
            if (_pipesReset == int(_pipeList.size())) StepComplete();
        });
}

Pipe* CosmodromePipeElement::NextToTakeOff() const {
    for (const auto& pipe : _pipeList)
        if (pipe->isConnected && pipe->canDrag) return pipe.get();
    return nullptr;
}

std::vector<Vec3> CosmodromePipeElement::GetPositions() const {
    // Both hoses exist from construction until Dispose empties the list, so this must not be
    // called after it.
    const Pipe& left = *PipeOf(PipeType::PipeLeft);
    const Pipe& right = *PipeOf(PipeType::PipeRight);
    if (_takeOffPhase) {
        if (Pipe* hose = NextToTakeOff()) return {hose->node->Position(), hose->defaultPosition};
        return {Vec3{}};
    }
    // The right tank is still filling, so there is nothing to drag; the single position tells the
    // controller to show no hint.
    if (left.isConnected && right.isConnected) return {Vec3{}};
    const Pipe& next = left.isConnected ? right : left;
    return {next.node->Position(), next.tank->node->Position()};
}

void CosmodromePipeElement::Dispose() {
    for (auto& pipe : _pipeList) {
        Platform().tweens->Kill(pipe->node);
        pipe->node->SetPosition(pipe->defaultPosition);
    }
    for (Tank* tank : {&_tankLeft, &_tankRight}) {
        // Repeated here because the delay that hides a dot after a take-off may not have run when
        // the scene is left.
        tank->fuelDot->SetActive(false);
        if (tank->smoke) {
            tank->smoke->Stop();
            tank->smoke->Clear();
        }
    }
    _currentPipe = nullptr;
    // Tween and delay callbacks hold raw pointers to these hoses, so the visit has to end before
    // they are destroyed; the controller's Dispose keeps that order.
    _pipeList.clear();
}

}  // namespace mj
