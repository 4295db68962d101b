#include "AstronautLook.h"

#include <algorithm>
#include <string>

#include "content/Require.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"

namespace mj {

void WearChosenLook(AstronautType chosenType, Node& head, Node& leftHand, Node& rightHand) {
    for (Node* hand : {&leftHand, &rightHand})
        RequireThat(*hand, hand->ChildCount() == head.ChildCount(),
                    "needs one child per child of \"" + head.Path() + "\"");
    std::string chosen = AstronautTypeName(chosenType);
    size_t looks = std::min({head.ChildCount(), leftHand.ChildCount(), rightHand.ChildCount()});
    for (size_t i = 0; i < looks; ++i) {
        bool shown = head.Child(i)->name == chosen;
        for (Node* part : {&head, &leftHand, &rightHand}) part->Child(i)->SetActive(shown);
    }
}

void ShowChosenHead(AstronautType chosenType, Node& face, Node& profile) {
    Node& front = Require(face, "Head");
    Node& side = Require(profile, "Head");
    RequireThat(side, side.ChildCount() == front.ChildCount(),
                "needs one head per head of \"" + front.Path() + "\"");
    std::string chosen = AstronautTypeName(chosenType);
    bool found = false;
    for (size_t i = 0; i < front.ChildCount() && i < side.ChildCount(); ++i) {
        bool shown = front.Child(i)->name == chosen;
        RequireThat(*side.Child(i), side.Child(i)->name == front.Child(i)->name,
                    "must be named as \"" + front.Child(i)->Path() + "\"");
        front.Child(i)->SetActive(shown);
        side.Child(i)->SetActive(shown);
        found = found || shown;
    }
    RequireThat(front, found, "has no head named \"" + chosen + "\"");
}

void DressInSuit(Node& figure, Color suit) {
    figure.Visit([&](Node& node) {
        if (node.name == "Head" || node.name == "Flag") return false;
        if (auto* sprite = node.GetComponent<SpriteRenderer>()) sprite->color = suit;
        return true;
    });
}

}  // namespace mj
