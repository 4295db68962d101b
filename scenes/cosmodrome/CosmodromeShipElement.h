#pragma once

#include "scenes/cosmodrome/CosmodromeElement.h"

namespace mj {

class ParticleEmitter;

// The rocket on the pad: the first usable tap opens its head, the second closes it for good, and at
// the end it lifts off by itself, flames growing under it, and flies out of view.
class CosmodromeShipElement : public CosmodromeElement {
  public:
    static constexpr float SHIP_HEAD_ROTATION_TIME = 2.0f;
    static constexpr float SHIP_FLY_DIRECTION_Y = 18.0f;
    static constexpr float SHIP_FLY_SPEED = 3.0f;
    static constexpr float HEAD_OPEN_ANGLE = -150.0f;
    static constexpr float RISE_DELAY = 0.4f;
    static constexpr float FLAME_DELAY = 0.8f;
    static constexpr float FLAME_GROW_TIME = 1.0f;
    static constexpr float FLAME_FLICKER_SCALE = 0.8f;
    static constexpr float FLAME_FLICKER_TIME = 0.4f;

    CosmodromeShipElement(Node& ship, ParticleEmitter& smokeTurbineLeft, ParticleEmitter& smokeTurbineRight,
                          Node& fire1, Node& fire2, GameController& gameController, VisitScope& visit,
                          std::function<void()> action);

    void Update(Vec3) override {}
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;
    void OnTouchEnd(Vec3, Vec3) override {}
    bool CompareNode(const Node* node) const override { return node == _ship; }
    // The lift-off.
    void Activate() override;
    void Dispose() override;
    std::vector<Vec3> GetPositions() const override;

    bool HeadIsOpen() const { return _headIsOpen; }
    bool IsShipLocked() const { return _isShipLocked; }

  private:
    void ToggleShipState(bool state);
    void GrowFlames();

    Node* _ship;
    Node* _head;
    Node* _fire1;
    Node* _fire2;
    ParticleEmitter* _smokeTurbineLeft;
    ParticleEmitter* _smokeTurbineRight;
    Vec3 _shipDefaultPosition;
    Vec3 _spriteDefaultPosition;
    bool _headIsOpen = false;
    bool _isShipLocked = false;
};

}  // namespace mj
