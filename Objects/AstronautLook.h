#pragma once

#include "core/Math.h"
#include "shell/AstronautType.h"

namespace mj {

class Node;

// Shows the chosen animal's head and paws and hides the others. The three nodes hold one child per
// animal in the same order, the head's children named after the animals; a paw list shorter than
// the heads is a content error.
void WearChosenLook(AstronautType chosen, Node& head, Node& leftHand, Node& rightHand);

// A figure seen from the front and from the side: both "Head" children hold one head per animal,
// named after it and in the same order; the chosen one shows in both. A head missing or out of
// order is a content error.
void ShowChosenHead(AstronautType chosenType, Node& face, Node& profile);

// The figure's own sprite and every sprite below it take the suit colour, except the animal's face
// under "Head" and a flag (a "Flag" node and what it holds), which keep their own colours.
void DressInSuit(Node& figure, Color suit);

}  // namespace mj
