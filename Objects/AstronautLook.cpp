#include "AstronautLook.h"

#include <algorithm>
#include <string>

#include "content/Require.h"
#include "core/Node.h"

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

}  // namespace mj
