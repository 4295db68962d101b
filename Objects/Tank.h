#pragma once

namespace mj {

class BoxCollider;
class Node;
class ParticleEmitter;
class SpriteRenderer;

// The end of a fuel hose on the rocket: a marker to drop the hose on, a fuel dot shown while fuel
// flows and, where the scene has one, smoke let out when the hose is taken away.
class Tank {
  public:
    Tank(Node& marker, Node& fuelDot, ParticleEmitter* smoke = nullptr);

    void SetFuelDotOrder(int orderIndex);

    Node* node;
    BoxCollider* collider;
    Node* fuelDot;
    ParticleEmitter* smoke;

  private:
    SpriteRenderer* _fuelDot;
};

}  // namespace mj
