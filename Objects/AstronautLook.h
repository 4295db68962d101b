#pragma once

#include "shell/AstronautType.h"

namespace mj {

class Node;

// Shows the chosen animal's head and paws and hides the others. The three nodes hold one child per
// animal in the same order, the head's children named after the animals; a paw list shorter than
// the heads is a content error.
void WearChosenLook(AstronautType chosen, Node& head, Node& leftHand, Node& rightHand);

}  // namespace mj
