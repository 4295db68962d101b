#pragma once

#include "tween/TweenScope.h"

namespace mj {

class Node;

// A background star that shrinks to 70 % and grows back when it flashes.
class Star {
  public:
    explicit Star(Node& node) : _node(&node) {}
    Star(const Star&) = delete;
    Star& operator=(const Star&) = delete;
    void Flash();
    bool IsFlashing() const { return _isFlashing; }

  private:
    Node* _node;
    bool _isFlashing = false;
    // A flash still running when the scene goes dies with the star.
    TweenScope _tweens;
};

}  // namespace mj
