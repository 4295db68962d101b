/*
 * Turns the rocket's head on taps and flies the rocket off at the end. A tap reaches OnTouch,
 * which starts a turn through ToggleShipState and ignores further taps while the head moves; the
 * opening turn frees the rocket again, the closing one leaves it locked. Activate is the separate
 * lift-off, raising the ship and starting GrowFlames. Opening, closing and lift-off each end in
 * StepComplete. Dispose puts ship, head and smoke back to rest.
 */
#include "CosmodromeShipElement.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "fx/ParticleEmitter.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "tween/TweenManager.h"
#include "tween/VisitScope.h"

namespace mj {

namespace {

// The part whose place anchors the hints: the head's first child.
Node& HeadSprite(const Node& head) {
    return RequireChild(head, 0, "the nose");
}

}  // namespace

// The rest places are read here, before anything moves. The nose's place needs _head, which is
// declared earlier in the class and so is already set.
CosmodromeShipElement::CosmodromeShipElement(Node& ship, ParticleEmitter& smokeTurbineLeft,
                                             ParticleEmitter& smokeTurbineRight, Node& fire1, Node& fire2,
                                             GameController& gameController, VisitScope& visit,
                                             std::function<void()> action)
    : CosmodromeElement(gameController, visit),
      _ship(&ship),
      _head(&Require(ship, "Head")),
      _fire1(&fire1),
      _fire2(&fire2),
      _smokeTurbineLeft(&smokeTurbineLeft),
      _smokeTurbineRight(&smokeTurbineRight),
      _shipDefaultPosition(ship.Position()),
      _spriteDefaultPosition(HeadSprite(*_head).Position()) {
    // Zero scale lets GrowFlames grow each flame from nothing to full size.
    for (Node* fire : {_fire1, _fire2}) {
        fire->SetActive(false);
        fire->SetLocalScale({0, 0, 0});
    }
    OnStepComplete = std::move(action);
}

void CosmodromeShipElement::OnTouch(Node*, Vec3, Vec3) {
    if (_isShipLocked) return;
    _isShipLocked = true;
    ToggleShipState(!_headIsOpen);
}

void CosmodromeShipElement::ToggleShipState(bool state) {
    LockTimer();
    Sound().PlaySFX(SFXType::OpenCloseRocket);
    _headIsOpen = state;
    Platform().tweens->Kill(_head);
    auto turn = _visit.Nodes()
                    .Rotate(*_head, state ? HEAD_OPEN_ANGLE : 0, SHIP_HEAD_ROTATION_TIME)
                    .SetEase(Ease::Linear);
    if (state) {
        // The lock goes only when the turn ends, so a second tap cannot reverse the head halfway.
        turn.OnComplete([this] {
            _isShipLocked = false;
            UnlockTimer();
            StepComplete();
        });
    } else {
        // Closed for good: the rocket takes no more taps until it flies.
        turn.OnComplete([this] {
            UnlockTimer();
            StepComplete();
        });
    }
}

void CosmodromeShipElement::Activate() {
    LockTimer();
    SoundManager& sound = Sound();
    sound.StopSFX();
    sound.PlaySFX(SFXType::SpaceShuttleStartAndFlight);
    _smokeTurbineLeft->Play();
    _smokeTurbineRight->Play();
    // The flame delay counts from the start of the rise, so the flames begin 0.4 + 0.8 = 1.2
    // seconds after Activate. The climb is speed-based: from y 0 to 18 at 3 units a second it
    // would take 6 seconds.
    _visit.Delay(RISE_DELAY, [this] {
        _visit.Delay(FLAME_DELAY, [this] { GrowFlames(); });
        _visit.Nodes()
            .MoveY(*_ship, SHIP_FLY_DIRECTION_Y, SHIP_FLY_SPEED)
            .SetSpeedBased()
            .SetEase(Ease::InCirc)
            .OnComplete([this] {
                // The flicker loops without end, so it has to be killed here.
                for (Node* fire : {_fire1, _fire2}) Platform().tweens->Kill(fire);
                StepComplete();
                Sound().StopSFX();
            });
    });
}

void CosmodromeShipElement::GrowFlames() {
    for (const auto& side : {std::pair{_fire1, _smokeTurbineLeft}, std::pair{_fire2, _smokeTurbineRight}}) {
        Node* fire = side.first;
        ParticleEmitter* smoke = side.second;
        fire->SetActive(true);
        _visit.Nodes().Scale(*fire, 1, FLAME_GROW_TIME).OnComplete([this, fire, smoke] {
            smoke->Stop();
            Platform().tweens->Kill(fire);
            // The width swings between 1 and 0.8, 0.4 seconds each way, until the loop is killed.
            _visit.Nodes()
                .ScaleX(*fire, FLAME_FLICKER_SCALE, FLAME_FLICKER_TIME)
                .SetLoops(-1, LoopType::Yoyo);
        });
    }
}

void CosmodromeShipElement::Dispose() {
    _ship->SetPosition(_shipDefaultPosition);
    // Left mid-way, the next visit must find the head shut and no smoke still pouring out.
    Platform().tweens->Kill(_head);
    _head->SetRotation({0, 0, 0});
    for (ParticleEmitter* smoke : {_smokeTurbineLeft, _smokeTurbineRight}) {
        smoke->Stop();
        smoke->Clear();
    }
}

std::vector<Vec3> CosmodromeShipElement::GetPositions() const {
    // The first place is read at the call, the second is the one remembered from construction.
    return {HeadSprite(*_head).Position(), _spriteDefaultPosition};
}

}  // namespace mj
