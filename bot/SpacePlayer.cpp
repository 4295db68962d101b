/*
 * Steers the rocket by where a finger is held. Each call finds the rocket, picks a coin or
 * asteroid to its right, and returns either a rest or one long press at the target's height.
 * Without an active space scene or a shown rocket, the gesture is empty.
 */
#include "SpacePlayer.h"

#include <algorithm>

#include "Gestures.h"
#include "core/Node.h"
#include "core/Random.h"
#include "runtime/Engine.h"
#include "scenes/space/SpaceController.h"

namespace mj {

namespace {
constexpr const char* SPACE = "States/Space";
}  // namespace

std::vector<PointerEvent> SpacePlayer::NextGesture(int) {
    Node* space = _engine.GetScene().Root().Find(SPACE);
    Node* rocket = space && space->ActiveInHierarchy() ? ShownRocket(*space) : nullptr;
    if (!rocket) return {};
    float x = rocket->Position().x;
    Node* target = NextAhead("Coin", x);
    // The coin stays the target if no asteroid is ahead.
    if (_random.Range(0.0f, 1.0f) < ASTEROID_CHANCE)
        if (Node* asteroid = NextAhead("Asteroid", x)) target = asteroid;
    // Having no target leads to the same rest as letting go: moves without a Down.
    if (!target || _random.Range(0.0f, 1.0f) < LET_GO_CHANCE) {
        int frames = _random.Range(REST_FRAMES_MIN, REST_FRAMES_MAX);
        return std::vector<PointerEvent>(size_t(frames), PointerEvent{PointerEvent::Kind::Move, {0, 0}});
    }
    return HoldAt(*rocket, *target);
}

Node* SpacePlayer::NextAhead(const char* tag, float rocketX) const {
    Node* nearest = nullptr;
    _engine.GetScene().Root().Visit([&](Node& node) {
        if (!node.ActiveSelf()) return false;
        float x = node.Position().x;
        if (node.tag == tag && x > rocketX && (!nearest || x < nearest->Position().x)) nearest = &node;
        return true;
    });
    return nearest;
}

// Down beside the rocket at the target's height, held until the target has about reached it.
std::vector<PointerEvent> SpacePlayer::HoldAt(const Node& rocket, const Node& target) {
    // A target outside the band is met at the band's edge.
    float height = std::clamp(target.Position().y, -SpaceController::BAND_HALF_HEIGHT,
                              SpaceController::BAND_HALF_HEIGHT);
    Vec2 finger = ScreenOf(_engine, {rocket.Position().x + FINGER_AHEAD, height, 0});
    float arrival = (target.Position().x - rocket.Position().x) / SpaceController::ASTEROID_MOVE_SPEED;
    // An arrival in 1.5 s gives about 45 frames; one in 4 s would give 120 and is cut to 75.
    int frames = std::clamp(int(arrival / FRAME), HOLD_FRAMES_MIN, HOLD_FRAMES_MAX);
    std::vector<PointerEvent> events{{PointerEvent::Kind::Down, finger}};
    for (int i = 0; i < frames; ++i) {
        // The tremble is sideways only, so the height being held doesn't change.
        float tremble = i % 2 == 0 ? JITTER : -JITTER;
        events.push_back({PointerEvent::Kind::Move, finger + Vec2{tremble, 0}});
    }
    events.push_back({PointerEvent::Kind::Up, finger});
    return events;
}

}  // namespace mj
