#pragma once

#include "shell/AstronautType.h"

namespace mj {

class Animator;
class Node;

// One of the nine figures in the school: its node (named after its astronaut type) with the
// collider a finger touches and the animator that waves.
class SchoolAstronaut {
  public:
    static constexpr const char* HELLO_STATE = "Hello";

    // Takes the type from the node's name (Dog1 for a name that is no type's) and hides the node.
    explicit SchoolAstronaut(Node& figure);

    AstronautType astronautType = AstronautType::Dog1;
    Node* node = nullptr;

    void Wave() const;
    // Back at rest: uniform scale 1 and the arms down, as before any wave.
    void Rest() const;

  private:
    Animator* _animator = nullptr;
};

}  // namespace mj
