/*
 * Plays stray input one frame at a time. Step first counts down time away, then sends one queued
 * event, and only with both used up does it count idle frames and start a new move. Tap, hold,
 * drag and home moves go through Gesture into the queue, while a resize or a trip to the
 * background acts on the host at once. A Cancel in the queue is only a marker for going away.
 */
#include "RandomToddler.h"

#include <cmath>

#include "Gestures.h"
#include "game/JourneyTable.h"
#include "runtime/ScriptRunner.h"

namespace mj {

namespace {
// Frames between two moves, at 30 frames a second.
constexpr int IDLE_MIN = 20, IDLE_MAX = 120;
// How often each move comes, out of the sum; home is rare, or few journeys would end.
constexpr int WEIGHTS[] = {30, 12, 25, 12, 1, 10, 8};
constexpr float WIDEST = 21.0f / 9.0f, NARROWEST = 4.0f / 3.0f;
constexpr int SHORTEST = 480, TALLEST = 1080;
constexpr int AWAY_MIN = 15, AWAY_MAX = 120;
constexpr float LEAVE_MID_DRAG_CHANCE = 0.2f;
}  // namespace

// _random has to be declared before _idleFrames, since members are initialised in that order and
// the first idle time is drawn from it.
RandomToddler::RandomToddler(unsigned seed)
    : _random(seed * 104729u + 71u), _idleFrames(_random.Range(IDLE_MIN, IDLE_MAX)) {}

const char* MoveName(RandomToddler::Move move) {
    // Indexed by the enum's value, so the order must match Move.
    static constexpr const char* NAMES[] = {"tap", "hold", "drag", "lone-release", "home", "resize", "away"};
    return NAMES[int(move)];
}

std::optional<RandomToddler::Move> RandomToddler::Step(ScriptHost& host, bool botBusy) {
    if (_awayFrames > 0) {
        --_awayFrames;
        return std::nullopt;
    }
    if (!_pending.empty()) {
        PointerEvent next = _pending.front();
        _pending.pop_front();
        // The marker isn't sent as it stands: GoAway sends its own Cancel at the last position,
        // and only if the finger is down.
        if (next.kind == PointerEvent::Kind::Cancel) {
            GoAway(host);
            return std::nullopt;
        }
        // A Down presses, a Move leaves the state as it was, and an Up releases. A lone Move
        // therefore never counts as a press.
        _pressed =
            next.kind == PointerEvent::Kind::Down || (_pressed && next.kind == PointerEvent::Kind::Move);
        _last = next.position;
        host.Pointer(next);
        return std::nullopt;
    }
    // The count goes on while the bot is busy, so an overdue move starts in the first frame the
    // bot is free.
    if (--_idleFrames > 0 || botBusy) return std::nullopt;
    _idleFrames = _random.Range(IDLE_MIN, IDLE_MAX);
    return Start(host);
}

RandomToddler::Move RandomToddler::Pick() {
    int total = 0;
    for (int w : WEIGHTS) total += w;
    // The weights add up to 98. A roll of 45 loses 30 for tap and 12 for hold, and the remaining 3
    // is below 25, so it picks drag.
    int roll = _random.Range(0, total);
    for (int m = 0; m <= int(Move::Away); ++m) {
        if (roll < WEIGHTS[m]) return Move(m);
        roll -= WEIGHTS[m];
    }
    return Move::Tap;
}

RandomToddler::Move RandomToddler::Start(ScriptHost& host) {
    Move move = Pick();
    // Counted when picked, even if a home press then finds no button and queues nothing.
    ++_made[int(move)];
    Vec2 at = AnyPoint(host);
    switch (move) {
        case Move::Tap:
            Gesture(at, at, 0, 0);
            break;
        case Move::Hold:
            Gesture(at, at, 0, _random.Range(10, 60));
            break;
        case Move::Drag:
            Gesture(at, AnyPoint(host), _random.Range(4, 30), 0);
            break;
        case Move::LoneRelease:
            _pending.push_back({_random.Range(0, 2) ? PointerEvent::Kind::Up : PointerEvent::Kind::Move, at});
            break;
        case Move::Home:
            PressHome(host);
            break;
        case Move::Resize:
            Resize(host);
            break;
        case Move::Away:
            GoAway(host);
            break;
    }
    return move;
}

Vec2 RandomToddler::AnyPoint(ScriptHost& host) {
    Vec2 size = host.ScreenSize();
    return {_random.Range(0.0f, size.x), _random.Range(0.0f, size.y)};
}

// Now and then the game goes to the background with the finger still down.
void RandomToddler::Gesture(Vec2 from, Vec2 to, int frames, int holdFrames) {
    std::vector<PointerEvent> stroke = Stroke(from, to, frames);
    _pending.assign(stroke.begin(), stroke.end());
    // Goes in right after the Down, so the finger rests at its start before any stroke moves.
    for (int i = 0; i < holdFrames; ++i)
        _pending.insert(_pending.begin() + 1, {PointerEvent::Kind::Move, from});
    if (_random.Range(0.0f, 1.0f) < LEAVE_MID_DRAG_CHANCE) {
        // Starts at 1 to keep the Down. A drag of 10 frames has 12 events, so the cut falls
        // between 1 and 10 and always drops the Up.
        size_t at = size_t(_random.Range(1, int(_pending.size()) - 1));
        _pending.erase(_pending.begin() + long(at), _pending.end());
        _pending.push_back({PointerEvent::Kind::Cancel, to});
    }
}

void RandomToddler::PressHome(ScriptHost& host) {
    const JourneyStep* step = FindStep(Journey(), host.CurrentState());
    if (!step) return;
    for (const std::string& path : HomeButtonPaths(step->page))
        if (auto at = host.NodeScreenPosition(path)) return Gesture(*at, *at, 0, 0);
}

void RandomToddler::Resize(ScriptHost& host) {
    // The upper end is left out of an integer range, hence the + 1. The width follows from the
    // height: 900 at a shape of 1.5 gives 1350.
    int height = _random.Range(SHORTEST, TALLEST + 1);
    float shape = _random.Range(NARROWEST, WIDEST);
    host.Resize(int(std::lround(float(height) * shape)), height);
}

// A finger still down is cancelled, as the window does when it loses focus.
void RandomToddler::GoAway(ScriptHost& host) {
    if (_pressed) host.Pointer({PointerEvent::Kind::Cancel, _last});
    _pressed = false;
    // Drops the rest of the gesture, so it doesn't resume after the return.
    _pending.clear();
    _awayFrames = _random.Range(AWAY_MIN, AWAY_MAX);
}

}  // namespace mj
