/*
 * Wraps a scene node, which it does not own, as a coin.
 */
#pragma once

namespace mj {

class Node;

struct Coin {
    Node* node;
    explicit Coin(Node& node_) : node(&node_) {}
};

}  // namespace mj
