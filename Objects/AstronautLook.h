#pragma once

#include "core/Math.h"
#include "shell/AstronautType.h"

namespace mj {

class Node;

// Shows the chosen animal's head and paws and hides the others. Each of the three nodes holds one
// child per animal, named after it and drawn with that animal's own sprites ("Cat2_HandLeft"); a
// variant missing, renamed or showing another animal's sprite is a content error.
void WearChosenLook(AstronautType chosen, Node& head, Node& leftHand, Node& rightHand);

// A figure seen from the front and from the side: both "Head" children hold one head per animal,
// named and drawn as for WearChosenLook; the chosen one shows in both.
void ShowChosenHead(AstronautType chosenType, Node& face, Node& profile);

// The figure's own sprite and every sprite below it take the suit colour, except the animal's face
// under "Head" and a flag (a "Flag" node and what it holds), which keep their own colours.
void DressInSuit(Node& figure, Color suit);

}  // namespace mj
