/*
 * Forwards one named animator event to the controller and drops other names. The callback captures
 * this, so the object must not move while subscribed.
 */
#include "PlanetAnimationEvents.h"

#include <string>

#include "anim/Animator.h"
#include "scenes/planet/PlanetController.h"

namespace mj {

PlanetAnimationEvents::PlanetAnimationEvents(Animator& animator, PlanetController& controller)
    : planetController(&controller) {
    _subscription = animator.onEvent.Subscribe([this](const std::string& name) {
        if (name == FINISH_EVENT) planetController->OnAnimationFinishEvent();
    });
}

}  // namespace mj
