/*
 * Pairs a scene node, which it does not own, with its asteroid type.
 */
#pragma once

#include "Objects/AsteroidType.h"

namespace mj {

class Node;

struct Asteroid {
    Node* node;
    AsteroidType asteroidType;
    Asteroid(Node& node_, AsteroidType type) : node(&node_), asteroidType(type) {}
};

}  // namespace mj
