/*
 * Picks one waiting piece of clothing at random and returns the drag that carries it to an
 * outline. WaitingPieces decides what can be taken, and OtherOutline supplies the target for a
 * deliberate mistake; with nothing waiting the gesture is empty.
 */
#include "DressingPlayer.h"

#include "Gestures.h"
#include "core/Node.h"
#include "core/Random.h"
#include "physics/Physics2D.h"
#include "runtime/Engine.h"
#include "shell/GameController.h"

namespace mj {

namespace {
constexpr const char* ROOM = "States/DressingRoom";
constexpr float WRONG_OUTLINE_CHANCE = 0.15f;
}  // namespace

std::vector<PointerEvent> DressingPlayer::NextGesture(int) {
    Node* room = _engine.GetScene().Root().Find(ROOM);
    if (!room || !room->ActiveInHierarchy()) return {};
    std::vector<Node*> waiting = WaitingPieces(*room);
    if (waiting.empty()) return {};
    Node& piece = *waiting[size_t(_random.Range(0, int(waiting.size())))];
    // WaitingPieces lists only pieces that have an outline under this room, so the lookup finds
    // one here.
    Node& outline = *room->Find("Contour/" + piece.name);
    // The game hangs a held piece above the finger, so the finger goes below the outline.
    Vec3 below{0, GameController::STICK_Y_OFFSET, 0};
    Vec3 target = outline.Position() - below;
    // One roll picks the outcome: 0.10 aims at another outline, a roll in the next
    // SHORT_DROP_CHANCE drops short, and the rest aim true. With no other outline left, the right
    // one stays the target.
    float roll = _random.Range(0.0f, 1.0f);
    if (roll < WRONG_OUTLINE_CHANCE) {
        if (Node* other = OtherOutline(*room, piece)) target = other->Position() - below;
    } else if (roll < WRONG_OUTLINE_CHANCE + SHORT_DROP_CHANCE) {
        Vec3 from = piece.Position() - below;
        // Both ends carry the same shift, so a piece at y 0 with its outline at 10 is let go
        // around 4.
        target = from + (target - from) * 0.4f;
    }
    return DragNode(_engine, piece, ScreenOf(_engine, target), DRAG_FRAMES);
}

std::vector<Node*> DressingPlayer::WaitingPieces(Node& room) const {
    std::vector<Node*> waiting;
    Node* clothes = room.Find("Clothes");
    if (!clothes) return waiting;
    for (const auto& piece : clothes->Children()) {
        Node* outline = room.Find("Contour/" + piece->name);
        if (piece->ActiveSelf() && piece->layer != Physics2D::IGNORE_TOUCH_LAYER && outline &&
            outline->ActiveSelf())
            waiting.push_back(piece.get());
    }
    return waiting;
}

Node* DressingPlayer::OtherOutline(Node& room, const Node& piece) const {
    Node* outlines = room.Find("Contour");
    std::vector<Node*> others;
    for (const auto& outline : outlines->Children())
        if (outline->name != piece.name && outline->ActiveSelf()) others.push_back(outline.get());
    if (others.empty()) return nullptr;
    return others[size_t(_random.Range(0, int(others.size())))];
}

}  // namespace mj
