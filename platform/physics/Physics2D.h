#pragma once

#include <utility>
#include <vector>

#include "Collider.h"

namespace mj {

class Node;
class Scene;

// Touch picking and trigger events over the scene's colliders.
class Physics2D {
  public:
    static constexpr int IGNORE_TOUCH_LAYER = 2;

    explicit Physics2D(Scene& scene) : _scene(scene) {}

    // The game's rule: two colliders overlap when their world bounds do, even for rotated shapes.
    static bool Overlap(const Collider& a, const Collider& b);

    // The node of the top-drawn collider containing the point, or null.
    Node* HitTest(Vec2 worldPoint) const;

    // Once per frame: enter events for pairs that started overlapping, exit events for pairs that stopped.
    void Step();

  private:
    using Pair = std::pair<Collider*, Collider*>;

    std::vector<Collider*> ActiveColliders() const;
    static bool Live(const Collider& c);
    bool Touching(const Collider* a, const Collider* b) const;
    void Enter(const Pair& pair);

    Scene& _scene;
    std::vector<Pair> _touching;  // in the order they started
};

}  // namespace mj
