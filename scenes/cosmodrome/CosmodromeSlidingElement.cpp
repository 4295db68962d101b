/*
 * Moves a node along x with the finger until its bounds meet the holder's, then glides it onto the
 * holder and reports the step complete. A touch sets _canDrag, which both Update and OnTouchEnd
 * check, so a release after contact no longer sends the node home.
 */
#include "CosmodromeSlidingElement.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "physics/BoxCollider.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "tween/TweenManager.h"
#include "tween/VisitScope.h"

namespace mj {

CosmodromeSlidingElement::CosmodromeSlidingElement(Node& node, Collider& collider, Node& holder,
                                                   GameController& gameController, VisitScope& visit,
                                                   std::function<void()> action)
    : CosmodromeElement(gameController, visit),
      _node(&node),
      _collider(&collider),
      _defaultPosition(node.Position()),
      _holder(&holder),
      _holderCollider(&RequireComponent<BoxCollider>(holder)) {
    OnStepComplete = std::move(action);
}

void CosmodromeSlidingElement::Update(Vec3 position) {
    if (!_canDrag) return;
    Vec3 at = _node->Position();
    _node->SetPosition({position.x, at.y, at.z});
    if (!_holderCollider->WorldBounds().Overlaps(_collider->WorldBounds())) return;
    // Cleared before the glide starts; otherwise the release would kill the glide, and
    // StepComplete would not follow.
    _canDrag = false;
    _visit.Nodes().Move(*_node, _holder->Position(), ELEMENT_RESET_SPEED).SetSpeedBased().OnComplete([this] {
        StepComplete();
        GameManager::Instance->soundManager->PlaySFX(SFXType::TowerMove);
    });
}

void CosmodromeSlidingElement::OnTouchEnd(Vec3, Vec3) {
    if (!_canDrag) return;
    Platform().tweens->Kill(_node);
    _visit.Nodes().Move(*_node, _defaultPosition, ELEMENT_RESET_SPEED).SetSpeedBased();
}

void CosmodromeSlidingElement::Dispose() {
    // Killed first, because a glide still running would pull the node away again.
    Platform().tweens->Kill(_node);
    _node->SetPosition(_defaultPosition);
}

std::vector<Vec3> CosmodromeSlidingElement::GetPositions() const {
    return {_defaultPosition, _holder->Position()};
}

}  // namespace mj
