#pragma once

#include "scenes/cosmodrome/CosmodromeElement.h"

namespace mj {

class BoxCollider;
class Collider;

// A thing the child pushes sideways until it touches its holder, where it glides into place (the
// tower and the trap). Released short of the holder, it glides home and can be taken again.
class CosmodromeSlidingElement : public CosmodromeElement {
  public:
    static constexpr float ELEMENT_RESET_SPEED = 10.0f;

    CosmodromeSlidingElement(Node& node, Collider& collider, Node& holder, GameController& gameController,
                             VisitScope& visit, std::function<void()> action);

    void Update(Vec3 position) override;
    void OnTouch(Node*, Vec3, Vec3) override { _canDrag = true; }
    void OnTouchEnd(Vec3 position, Vec3 delta) override;
    bool CompareNode(const Node* node) const override { return node == _node; }
    void Dispose() override;
    std::vector<Vec3> GetPositions() const override;

  private:
    Node* _node;
    Collider* _collider;
    Vec3 _defaultPosition;
    Node* _holder;
    BoxCollider* _holderCollider;
    bool _canDrag = false;
};

}  // namespace mj
