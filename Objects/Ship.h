#pragma once

#include "tween/TweenScope.h"

namespace mj {

class Node;

// The flying rocket's two exhaust flames, flickering in length.
class Ship {
  public:
    Node* node;
    Node* fire1;
    Node* fire2;

    Ship(Node& node_, Node& fire1_, Node& fire2_) : node(&node_), fire1(&fire1_), fire2(&fire2_) {}
    void StartFire();
    void StopFire();
    void ResetFire();

  private:
    // The flicker dies with the rocket if nobody stops it.
    TweenScope _tweens;
};

}  // namespace mj
