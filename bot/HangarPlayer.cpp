/*
 * Plans the next move in the hangar from the scene as it stands and keeps nothing between calls.
 * While the carousel is active, the journey's rocket is the goal, and one gesture steps towards it
 * or selects it. After that, the shown ship leads to its offered outline, the outline to a
 * matching part, and the part to a drag. Where a link in that chain is missing, the result is an
 * empty gesture, so the caller can simply ask again later.
 */
#include "HangarPlayer.h"

#include <string>

#include "Gestures.h"
#include "JourneyPlan.h"
#include "core/Node.h"
#include "core/Random.h"
#include "physics/Physics2D.h"
#include "runtime/Engine.h"
#include "shell/GameController.h"
#include "shell/ShipType.h"
#include "ui/Label.h"

namespace mj {

namespace {

constexpr const char* HANGAR = "States/EngineeringHangar";
constexpr const char* CAROUSEL = "UI/EngineeringPage/SafeArea/ScrollInput";
constexpr int SHIPS = SHIP_TYPE_COUNT;
constexpr float WRONG_PART_CHANCE = 0.15f;
constexpr float SWIPE_CHANCE = 0.4f;
// ScrollSnapping ignores a sideways move of 300 or less, so a swipe has to be longer than that to
// count as a step.
constexpr float SWIPE_PIXELS = 420;

}  // namespace

std::vector<PointerEvent> HangarPlayer::NextGesture(int journey) {
    Node& root = _engine.GetScene().Root();
    if (Node* carousel = root.Find(CAROUSEL); carousel && carousel->ActiveInHierarchy())
        return Browse(int(JourneyShip(journey)));
    Node* ship = ShownShip();
    Node* outline = ship ? OfferedOutline(*ship) : nullptr;
    if (!outline) return {};
    return Assemble(*ship, *outline);
}

// The plate under the carousel names the rocket in the middle.
std::vector<PointerEvent> HangarPlayer::Browse(int target) {
    Node* plate = _engine.GetScene().Root().Find(std::string(CAROUSEL) + "/Table/ShipName");
    auto* label = plate ? plate->GetComponent<Label>() : nullptr;
    // A missing plate, a missing label or text that doesn't parse counts as Ship1.
    auto shown = label ? ParseShipType(label->text) : std::nullopt;
    int current = int(shown.value_or(ShipType::Ship1));
    std::string base = std::string(CAROUSEL) + "/";
    auto tap = [&](const std::string& path) -> std::vector<PointerEvent> {
        auto at = _engine.NodeScreenPosition(base + path);
        if (!at) return {};
        return {{PointerEvent::Kind::Down, *at}, {PointerEvent::Kind::Up, *at}};
    };
    if (current == target) return tap("Select");
    // Takes the shorter way round the ring. With six rockets, going from 5 to 1 gives (1 - 5 + 6)
    // % 6 = 2, so forwards; from 1 to 5 gives 4, so backwards. A tie at 3 goes forwards.
    bool forwards = (target - current + SHIPS) % SHIPS <= SHIPS / 2;
    if (_random.Range(0.0f, 1.0f) < SWIPE_CHANCE) {
        const Screen& screen = _engine.GetScreen();
        Vec2 middle{float(screen.Width()) * 0.5f, float(screen.Height()) * 0.5f};
        Vec2 half{SWIPE_PIXELS * 0.5f, 0};
        // A swipe to the left brings the next rocket in.
        return forwards ? Stroke(middle + half, middle - half, 8) : Stroke(middle - half, middle + half, 8);
    }
    return tap(forwards ? "Right" : "Left");
}

std::vector<PointerEvent> HangarPlayer::Assemble(Node& ship, Node& outline) {
    Node* part = PartFor(ship, outline);
    if (!part) return {};
    // The game hangs a held part above the finger, so the finger goes below the outline.
    Vec3 target = outline.Position() - Vec3{0, GameController::STICK_Y_OFFSET, 0};
    // One roll decides all three cases: below 0.15 a wrong part, from there to 0.25 a short drop,
    // otherwise the right part all the way. When no wrong part can be found, the right one is
    // dragged in full.
    float roll = _random.Range(0.0f, 1.0f);
    if (roll < WRONG_PART_CHANCE) {
        if (Node* wrong = WrongPart(ship, outline)) return Drag(*wrong, ScreenOf(target));
    } else if (roll < WRONG_PART_CHANCE + SHORT_DROP_CHANCE) {
        Vec3 home = part->Position();
        // Lets go 40% of the way: from x = 0 towards x = 10, the finger lifts at 4.
        return Drag(*part, ScreenOf(home + (target - home) * 0.4f));
    }
    return Drag(*part, ScreenOf(target));
}

std::vector<PointerEvent> HangarPlayer::Drag(Node& part, Vec2 to) {
    return DragNode(_engine, part, to, DRAG_FRAMES);
}

Node* HangarPlayer::ShownShip() const {
    Node* ships = _engine.GetScene().Root().Find(std::string(HANGAR) + "/Ship");
    if (!ships || !ships->ActiveInHierarchy()) return nullptr;
    // The parent is active in the hierarchy by now, so a child's own flag is enough. The first
    // active child wins.
    for (const auto& ship : ships->Children())
        if (ship->ActiveSelf()) return ship.get();
    return nullptr;
}

Node* HangarPlayer::OfferedOutline(Node& ship) const {
    Node* outlines = ship.Find("Countour");
    if (!outlines) return nullptr;
    for (const auto& outline : outlines->Children())
        if (outline->ActiveSelf()) return outline.get();
    return nullptr;
}

// The hoses fill the two tanks; every other outline takes the part of its name.
Node* HangarPlayer::PartFor(Node& ship, const Node& outline) const {
    // Dereferenced without a check: NextGesture gets here only after ShownShip has found a node
    // below HANGAR. The pipes are looked up under the hangar, the other parts under the ship.
    Node& hangar = *_engine.GetScene().Root().Find(HANGAR);
    if (outline.name == "LeftTank") return hangar.Find("LeftPipe");
    if (outline.name == "RightTank") return hangar.Find("RightPipe");
    return ship.Find("Parts/" + outline.name);
}

Node* HangarPlayer::WrongPart(Node& ship, const Node& outline) const {
    Node* parts = ship.Find("Parts");
    if (!parts) return nullptr;
    std::vector<Node*> candidates;
    // Leaves out the matching part and those on the ignore-touch layer. With no candidate left the
    // result is null, and Assemble falls back to the right part.
    for (const auto& part : parts->Children())
        if (part->name != outline.name && part->layer != Physics2D::IGNORE_TOUCH_LAYER)
            candidates.push_back(part.get());
    if (candidates.empty()) return nullptr;
    return candidates[size_t(_random.Range(0, int(candidates.size())))];
}

Vec2 HangarPlayer::ScreenOf(Vec3 world) const {
    // The mj:: is needed: inside the class, the plain name finds this one-argument member and
    // hides the free function.
    return mj::ScreenOf(_engine, world);
}

}  // namespace mj
