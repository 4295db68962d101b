/*
 * Switches the animal-specific children of an astronaut figure and tints its suit. Both look
 * functions check a part's variants first and then leave active just the child named after the
 * chosen animal. The suit colour is applied by a separate walk that skips the parts keeping their
 * own colours, so it can run before or after the choice.
 */
#include "AstronautLook.h"

#include <string>

#include "content/Require.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"

namespace mj {

namespace {

// Every animal's variant under part, found by name and drawn only with that animal's own sprites:
// a renamed or swapped variant in the scene data is reported, not dressed as another animal.
void RequireVariants(const Node& part) {
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i) {
        std::string animal = AstronautTypeName(AstronautType(i));
        Node& variant = Require(part, animal);
        variant.Visit([&](Node& node) {
            const auto* drawn = node.GetComponent<SpriteRenderer>();
            // A node without a sprite passes. The underscore belongs to the prefix: for "Cat2",
            // "Cat2_HandLeft" passes, while a name starting "Cat20_" does not.
            if (drawn && drawn->sprite)
                RequireThat(
                    node, drawn->sprite->name.rfind(animal + "_", 0) == 0,
                    "shows \"" + drawn->sprite->name + "\", which is not one of " + animal + "'s sprites");
            return true;
        });
    }
}

void ShowOnly(Node& part, const std::string& chosen) {
    // The name must match exactly, so a child that is no animal variant is hidden too.
    for (size_t i = 0; i < part.ChildCount(); ++i) part.Child(i)->SetActive(part.Child(i)->name == chosen);
}

}  // namespace

void WearChosenLook(AstronautType chosenType, Node& head, Node& leftHand, Node& rightHand) {
    std::string chosen = AstronautTypeName(chosenType);
    for (Node* part : {&head, &leftHand, &rightHand}) {
        RequireVariants(*part);
        ShowOnly(*part, chosen);
    }
}

void ShowChosenHead(AstronautType chosenType, Node& face, Node& profile) {
    std::string chosen = AstronautTypeName(chosenType);
    for (Node* figure : {&face, &profile}) {
        Node& head = Require(*figure, "Head");
        RequireVariants(head);
        ShowOnly(head, chosen);
    }
}

void DressInSuit(Node& figure, Color suit) {
    figure.Visit([&](Node& node) {
        // Returning false keeps the walk out of this node's children, so whatever hangs below a
        // head or flag is left untinted as well.
        if (node.name == "Head" || node.name == "Flag") return false;
        if (auto* sprite = node.GetComponent<SpriteRenderer>()) sprite->color = suit;
        return true;
    });
}

}  // namespace mj
