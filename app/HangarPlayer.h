#pragma once

#include <vector>

#include "core/Math.h"
#include "core/Pointer.h"

namespace mj {

class Engine;
class Node;
class Random;

// How the bot child plays the hangar, from what is on screen: it browses the carousel with the
// arrows or a swipe to this journey's rocket and selects it, then drags the pulsing part onto
// the outline on offer, now and then a wrong part or one let go too early.
class HangarPlayer {
  public:
    HangarPlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    // The pointer events of the next move, one per frame; empty when there is nothing to do yet.
    std::vector<PointerEvent> Next(int journey);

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
