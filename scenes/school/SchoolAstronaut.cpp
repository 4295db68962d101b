/*
 * Wraps one figure node, checking its collider, animator and wave state up front. The figure
 * starts hidden and this class never shows it; Rest undoes both the wave and any scaling.
 */
#include "SchoolAstronaut.h"

#include "anim/Animator.h"
#include "content/Require.h"
#include "core/Node.h"
#include "physics/Collider.h"

namespace mj {

SchoolAstronaut::SchoolAstronaut(Node& figure)
    : astronautType(ParseAstronautType(figure.name).value_or(AstronautType::Dog1)), node(&figure) {
    RequireComponent<Collider>(figure);
    _animator = &RequireComponent<Animator>(figure);
    RequireState(*_animator, HELLO_STATE);
    figure.SetActive(false);
}

void SchoolAstronaut::Wave() const {
    _animator->Play(HELLO_STATE);
}

void SchoolAstronaut::Rest() const {
    node->SetLocalScale({1, 1, 1});
    _animator->Reset();
}

}  // namespace mj
