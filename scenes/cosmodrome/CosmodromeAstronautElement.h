#pragma once

#include "scenes/cosmodrome/CosmodromeElement.h"

namespace mj {

class Animator;
class BoxCollider;

// The astronaut beside the pad: it waves when the scene starts; dragged onto the rocket, it glides
// back to its place and its side view walks to the stairs, climbs them and rides the lift down into
// the rocket.
class CosmodromeAstronautElement : public CosmodromeElement {
  public:
    static constexpr float ELEMENT_RESET_SPEED = 10.0f;
    static constexpr float ASTRONAUT_STAIRS_SPEED = 1.5f;
    // Above the drag point; its own, not the base controller's 2.
    static constexpr float STICK_Y_OFFSET = 1.0f;
    // Where the side view goes: the foot of the stairs, their top, the lift, the lift's bottom.
    static constexpr Vec3 STAIRS_PATH[] = {
        {-3.9f, -3.02f, 0}, {-0.89f, 0.92f, 0}, {0.75f, 0.92f, 0}, {0.75f, -2.32f, 0}};
    static constexpr int LIFT_WAYPOINT = 3;
    // Raised by the front view's "Hello" at its end.
    static constexpr const char* HELLO_END_EVENT = "OnHelloEnd";

    CosmodromeAstronautElement(Node& astronautFace, Node& astronautProfile, Node& target,
                               GameController& gameController, VisitScope& visit,
                               std::function<void()> action);

    void Update(Vec3 position) override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void OnTouchEnd(Vec3 position, Vec3 delta) override;
    bool CompareNode(const Node* node) const override { return node == _astronautFace; }
    // A wave.
    void Activate() override;
    void Dispose() override;
    std::vector<Vec3> GetPositions() const override;

    bool IsUsed() const { return _astronautUsed; }

  private:
    void ReturnHome(std::function<void()> then);
    void StartAstronautAnimation();

    Node* _astronautFace;
    Node* _astronautProfile;
    Vec3 _defaultPosition;
    BoxCollider* _collider;
    BoxCollider* _targetCollider;
    Animator* _animator;
    Animator* _astronautFaceAnimator;
    bool _canDrag = false;
    bool _astronautUsed = false;
};

}  // namespace mj
