#pragma once

#include "core/Event.h"

namespace mj {

class Animator;
class PlanetController;

// Sits on the side figure: relays the end of its flag-planting animation to the landing.
class PlanetAnimationEvents {
  public:
    static constexpr const char* FINISH_EVENT = "OnAnimationFinishEvent";

    PlanetAnimationEvents(Animator& animator, PlanetController& controller);

    PlanetController* planetController;

  private:
    Subscription _subscription;
};

}  // namespace mj
