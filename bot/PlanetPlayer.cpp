/*
 * Waits a random while, then taps the astronaut's face, all in one gesture. The point is worked
 * out once at the start, so the tap lands where the face was when the gesture was planned.
 */
#include "PlanetPlayer.h"

#include "Gestures.h"
#include "core/Node.h"
#include "core/Random.h"
#include "runtime/Engine.h"

namespace mj {

namespace {
constexpr const char* FACE = "States/Planet/AstronautFace";
constexpr const char* PROFILE = "States/Planet/AstronautProfile";
constexpr int LOOK_FRAMES_MIN = 15, LOOK_FRAMES_MAX = 60;
}  // namespace

std::vector<PointerEvent> PlanetPlayer::NextGesture(int) {
    Node& root = _engine.GetScene().Root();
    Node* face = root.Find(FACE);
    Node* profile = root.Find(PROFILE);
    // Once it has walked, the astronaut is done with touches.
    if (!face || !face->ActiveInHierarchy() || (profile && profile->ActiveSelf())) return {};
    Vec2 at = GrabPoint(_engine, *face);
    int look = _random.Range(LOOK_FRAMES_MIN, LOOK_FRAMES_MAX);
    // These moves come before the Down, so they only let 15 to 59 frames pass.
    std::vector<PointerEvent> events(size_t(look), PointerEvent{PointerEvent::Kind::Move, at});
    events.push_back({PointerEvent::Kind::Down, at});
    events.push_back({PointerEvent::Kind::Move, at});
    events.push_back({PointerEvent::Kind::Up, at});
    return events;
}

}  // namespace mj
