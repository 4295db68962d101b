/*
 * Looks up a dot's highlight two levels down the node tree once, at construction, and from then on
 * only switches that node on and off.
 */
#include "CommandPostElement.h"

#include "content/Require.h"
#include "core/Node.h"

namespace mj {

namespace {

// The first child of the dot's first child.
Node& Highlight(const Node& dot) {
    return RequireChild(RequireChild(dot, 0, "its glow"), 0, "the dot's highlight");
}

}  // namespace

CommandPostElement::CommandPostElement(Node& dot) : node(&dot), _background(&Highlight(dot)) {
    // A new dot starts unmarked, whatever state the content left its highlight in.
    SetBackgroundState(false);
}

void CommandPostElement::SetBackgroundState(bool state) {
    _background->SetActive(state);
}

bool CommandPostElement::BackgroundShown() const {
    return _background->ActiveSelf();
}

}  // namespace mj
