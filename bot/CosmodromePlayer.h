#pragma once

#include <vector>

#include "ScenePlayer.h"
#include "core/Math.h"

namespace mj {

class Engine;
class Node;
class Random;

// How the bot child plays the launch pad, from what is on screen: it taps the rocket while its head
// is shut and the astronaut waits, drags the astronaut up when the head is open, taps again to shut
// it, plugs each hose whose socket shows, pulls the filled hoses off, and pushes the tower and the
// trap onto their marks. Now and then it touches something out of turn, as a child would.
class CosmodromePlayer : public ScenePlayer {
  public:
    CosmodromePlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::Cosmodrome; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    std::vector<PointerEvent> Next(Node& pad, Node& rocket);
    std::vector<PointerEvent> Hoses(Node& pad, Node& rocket);
    std::vector<PointerEvent> Tap(const Node& node);
    // Drags node so that what the game holds (above the finger) lands on the world point.
    std::vector<PointerEvent> DragOnto(const Node& node, Vec3 target, float lift);
    std::vector<PointerEvent> OutOfTurn(Node& pad, Node& rocket);

    Engine& _engine;
    Random& _random;
};

}  // namespace mj
