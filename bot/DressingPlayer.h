#pragma once

#include <vector>

#include "ScenePlayer.h"

namespace mj {

class Engine;
class Node;
class Random;

// How the bot child plays the dressing room, from what is on screen: it takes a piece still lying
// about, in no set order, and drags it onto its outline; now and then it drops it on another
// outline or lets it go halfway, as a child would.
class DressingPlayer : public ScenePlayer {
  public:
    DressingPlayer(Engine& engine, Random& random) : _engine(engine), _random(random) {}

    JourneyStop Stop() const override { return JourneyStop::Dressing; }
    std::vector<PointerEvent> NextGesture(int journey) override;

  private:
    // Pieces not on yet whose outline still shows, in the room's order.
    std::vector<Node*> WaitingPieces(Node& room) const;
    Node* OtherOutline(Node& room, const Node& piece) const;

    Engine& _engine;
    Random& _random;
};

}  // namespace mj
