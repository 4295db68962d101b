/*
 * Works out the next gesture at the launch pad afresh on each call, from the positions and active
 * flags of nodes; no progress is remembered between calls. NextGesture sometimes diverts to
 * OutOfTurn, otherwise Next handles the astronaut and the rocket's head, and Hoses takes over once
 * the astronaut is gone and the head is shut. An empty result means there is nothing to do yet,
 * and the caller asks again later.
 */
#include "CosmodromePlayer.h"

#include <cmath>
#include <string>
#include <tuple>

#include "Gestures.h"
#include "core/Node.h"
#include "core/Random.h"
#include "runtime/Engine.h"
#include "scenes/cosmodrome/CosmodromeAstronautElement.h"
#include "scenes/cosmodrome/CosmodromeController.h"

namespace mj {

namespace {

constexpr const char* PAD = "States/Cosmodrome";
constexpr float OUT_OF_TURN_CHANCE = 0.12f;
constexpr float OPEN_BELOW = -100;  // the head's z rotation once it is well open
constexpr float NEAR = 0.15f;

bool Near(const Node& a, const Node& b) {
    Vec3 d = a.Position() - b.Position();
    return std::abs(d.x) < NEAR && std::abs(d.y) < NEAR;
}

// The head turns to -150 when open; anywhere near 0 it is shut.
float HeadAngle(const Node& rocket) {
    Node* head = rocket.Find("Head");
    // A rocket without a head reads as 0, which counts as shut.
    if (!head) return 0;
    float z = std::fmod(head->Rotation().z, 360.0f);
    // Brings the angle into -180 to 180, so 210 and -150 both read as -150 and the test against
    // OPEN_BELOW holds.
    return z > 180 ? z - 360 : (z < -180 ? z + 360 : z);
}

}  // namespace

std::vector<PointerEvent> CosmodromePlayer::NextGesture(int) {
    Node* pad = _engine.GetScene().Root().Find(PAD);
    if (!pad || !pad->ActiveInHierarchy()) return {};
    Node* rocket = ShownRocket(*pad);
    if (!rocket) return {};
    if (_random.Range(0.0f, 1.0f) < OUT_OF_TURN_CHANCE) return OutOfTurn(*pad, *rocket);
    return Next(*pad, *rocket);
}

std::vector<PointerEvent> CosmodromePlayer::Next(Node& pad, Node& rocket) {
    Node* face = pad.Find("AstronautFace");
    Node* profile = pad.Find("AstronautProfile");
    if (!face || !profile || profile->ActiveSelf()) return {};  // climbing in
    bool open = HeadAngle(rocket) < OPEN_BELOW;
    if (face->ActiveSelf()) {
        if (!open) return Tap(rocket);
        Vec3 onto = rocket.Position();
        return DragOnto(*face, onto, CosmodromeAstronautElement::STICK_Y_OFFSET);
    }
    if (open) return Tap(rocket);
    return Hoses(pad, rocket);
}

std::vector<PointerEvent> CosmodromePlayer::Hoses(Node& pad, Node& rocket) {
    struct Side {
        Node* hose;
        Node* marker;
        Node* holder;
    };
    std::vector<Side> sides;
    for (auto [hose, marker, holder] : {std::tuple{"PipeLeft", "Body/LeftTank", "LeftPipeHolder"},
                                        std::tuple{"PipeRight", "Body/RightTank", "RightPipeHolder"}}) {
        Side side{pad.Find(hose), rocket.Find(marker), pad.Find(holder)};
        // The steps below use these nodes unchecked, so one missing part ends the turn.
        if (!side.hose || !side.marker || !side.holder) return {};
        sides.push_back(side);
    }
    // A socket that shows wants its hose.
    for (const Side& side : sides)
        if (side.marker->ActiveSelf()) return DragOnto(*side.hose, side.marker->Position(), 0);
    for (const Side& side : sides) {
        Node* circle = side.hose->Find("PipeSprite/Circle");
        if (circle && circle->ActiveSelf()) return {};  // still filling
    }
    bool allHome = true;
    for (const Side& side : sides) {
        // Filling is over by now; a hose still at its socket needs a tap to come off.
        if (Near(*side.hose, *side.marker)) return Tap(*side.hose);
        allHome = allHome && Near(*side.hose, *side.holder);
    }
    // The tower and the trap wait until both hoses are back on their holders.
    if (!allHome) return {};
    for (const char* name : {"Tower", "Trap"}) {
        Node* thing = pad.Find(name);
        Node* holder = pad.Find(std::string(name) + "Holder");
        // A part already within NEAR of its mark is skipped, so the tower goes first and the trap
        // on a later call.
        if (thing && holder && !Near(*thing, *holder)) return DragOnto(*thing, holder->Position(), 0);
    }
    return {};
}

std::vector<PointerEvent> CosmodromePlayer::OutOfTurn(Node& pad, Node& rocket) {
    const char* names[] = {"Tower", "Trap", "PipeLeft", "AstronautFace"};
    Node* pick = pad.Find(names[_random.Range(0, 4)]);
    if (_random.Range(0.0f, 1.0f) < 0.3f || !pick || !pick->ActiveInHierarchy()) return Tap(rocket);
    return Tap(*pick);
}

std::vector<PointerEvent> CosmodromePlayer::Tap(const Node& node) {
    Vec2 screen = GrabPoint(_engine, node);
    return {{PointerEvent::Kind::Down, screen}, {PointerEvent::Kind::Up, screen}};
}

std::vector<PointerEvent> CosmodromePlayer::DragOnto(const Node& node, Vec3 target, float lift) {
    Vec2 to = ScreenOf(_engine, target - Vec3{0, lift, 0});
    // The lift is in world units and is taken off before projection; OFFSET applies to the screen
    // position and comes off after it.
    to.y -= CosmodromeController::OFFSET;
    return DragNode(_engine, node, to, DRAG_FRAMES);
}

}  // namespace mj
