#include "CommandPostElement.h"

#include "content/Require.h"
#include "core/Node.h"

namespace mj {

namespace {

Node& Highlight(Node& dot) {
    RequireThat(dot, dot.ChildCount() > 0, "needs its highlight as the first child of its first child");
    Node& first = *dot.Child(0);
    RequireThat(first, first.ChildCount() > 0, "needs the dot's highlight as its first child");
    return *first.Child(0);
}

}  // namespace

CommandPostElement::CommandPostElement(Node& dot) : node(&dot), _background(&Highlight(dot)) {
    SetBackgroundState(false);
}

void CommandPostElement::SetBackgroundState(bool state) {
    _background->SetActive(state);
}

bool CommandPostElement::BackgroundShown() const {
    return _background->ActiveSelf();
}

}  // namespace mj
