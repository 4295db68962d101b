#include "GymPlayer.h"

#include "core/Random.h"
#include "runtime/Engine.h"

namespace mj {

namespace {

constexpr const char* RUNNER = "States/Gym/Astronaut";
constexpr float REST_CHANCE = 0.15f;
constexpr int BURST_MIN = 3, BURST_MAX = 8;  // taps; the upper end is left out
constexpr int HOLD_FRAMES_MIN = 1, HOLD_FRAMES_MAX = 3;
constexpr int LIFT_FRAMES_MIN = 3, LIFT_FRAMES_MAX = 8;
constexpr int REST_FRAMES_MIN = 45, REST_FRAMES_MAX = 75;
constexpr float JITTER_PIXELS = 40;

// A move of the lifted finger reaches nothing in the game: it only lets a frame pass.
void Wait(std::vector<PointerEvent>& events, Vec2 at, int frames) {
    for (int i = 0; i < frames; ++i) events.push_back({PointerEvent::Kind::Move, at});
}

}  // namespace

std::vector<PointerEvent> GymPlayer::NextGesture(int) {
    auto at = _engine.NodeScreenPosition(RUNNER);
    if (!at) return {};
    if (_random.Range(0.0f, 1.0f) < REST_CHANCE) return Rest();
    return Burst(*at);
}

// About four taps a second, each a little off the last, as a child's finger lands.
std::vector<PointerEvent> GymPlayer::Burst(Vec2 at) {
    std::vector<PointerEvent> events;
    int taps = _random.Range(BURST_MIN, BURST_MAX);
    for (int i = 0; i < taps; ++i) {
        Vec2 finger = at + Vec2{_random.Range(-JITTER_PIXELS, JITTER_PIXELS),
                                _random.Range(-JITTER_PIXELS, JITTER_PIXELS)};
        events.push_back({PointerEvent::Kind::Down, finger});
        int hold = _random.Range(HOLD_FRAMES_MIN, HOLD_FRAMES_MAX);
        for (int f = 0; f < hold; ++f) events.push_back({PointerEvent::Kind::Move, finger});
        events.push_back({PointerEvent::Kind::Up, finger});
        Wait(events, finger, _random.Range(LIFT_FRAMES_MIN, LIFT_FRAMES_MAX));
    }
    return events;
}

// Together with the pause the bot makes after every move, long enough for the hint (3 s idle).
std::vector<PointerEvent> GymPlayer::Rest() {
    std::vector<PointerEvent> events;
    Wait(events, {0, 0}, _random.Range(REST_FRAMES_MIN, REST_FRAMES_MAX));
    return events;
}

}  // namespace mj
