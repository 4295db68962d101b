#include "CommandPostPlayer.h"

#include "Gestures.h"
#include "core/Node.h"
#include "core/Random.h"
#include "runtime/Engine.h"
#include "scenes/command_post/CommandPostController.h"

namespace mj {

namespace {

constexpr const char* DOTS = "States/CommandPost/Screen";
constexpr float HALFWAY = 0.5f;

// The dot whose highlight shows is the one to reach; its highlight is the first child of its first child.
bool Glows(const Node& dot) {
    if (dot.ChildCount() == 0 || dot.Child(0)->ChildCount() == 0) return false;
    return dot.Child(0)->Child(0)->ActiveSelf();
}

}  // namespace

std::vector<PointerEvent> CommandPostPlayer::NextGesture(int) {
    Node* dots = _engine.GetScene().Root().Find(DOTS);
    if (!dots || !dots->ActiveInHierarchy()) return {};
    for (size_t i = 1; i < dots->ChildCount(); ++i) {
        if (!Glows(*dots->Child(i))) continue;
        // The line's end is drawn above the finger, so the finger goes below the dot.
        Vec3 below{0, CommandPostController::FREE_END_LIFT, 0};
        Vec3 from = dots->Child(i - 1)->Position();
        Vec3 to = dots->Child(i)->Position() - below;
        if (_random.Range(0.0f, 1.0f) < SHORT_DROP_CHANCE) to = from + (to - from) * HALFWAY;
        return Stroke(ScreenOf(_engine, from), ScreenOf(_engine, to), DRAG_FRAMES);
    }
    return {};
}

}  // namespace mj
