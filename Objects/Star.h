#pragma once

namespace mj {

class Node;

// A background star that shrinks to 70 % and grows back when it flashes.
class Star {
  public:
    explicit Star(Node& node) : _node(&node) {}
    // A flash still running when the scene goes must not call back into a star that is gone.
    ~Star();
    Star(const Star&) = delete;
    Star& operator=(const Star&) = delete;
    void Flash();
    bool IsFlashing() const { return _isFlashing; }

  private:
    Node* _node;
    bool _isFlashing = false;
};

}  // namespace mj
