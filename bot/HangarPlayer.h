#pragma once

#include <vector>

#include "ScenePlayer.h"
#include "core/Math.h"

namespace mj {

class Engine;
class Node;
class Random;

// How the bot child plays the hangar, from what is on screen: it browses the carousel with the
// arrows or a swipe to this journey's rocket and selects it, then drags the pulsing part onto
// the outline on offer, now and then a wrong part or one let go too early.
class HangarPlayer : public ScenePlayer {
  public:
    HangarPlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::Engineering; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    std::vector<PointerEvent> Browse(int target);
    std::vector<PointerEvent> Assemble(Node& ship, Node& outline);
    std::vector<PointerEvent> Drag(Node& part, Vec2 to);
    Node* ShownShip() const;
    Node* OfferedOutline(Node& ship) const;
    Node* PartFor(Node& ship, const Node& outline) const;
    Node* WrongPart(Node& ship, const Node& outline) const;
    Vec2 ScreenOf(Vec3 world) const;

    Engine& _engine;
    Random& _random;
};

}  // namespace mj
