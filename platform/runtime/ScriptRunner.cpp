/*
 * Turns parsed script commands into pointer events and host calls spread over frames. Step runs
 * commands in order until one reports that it is unfinished, so instant commands can share a frame
 * while waits, taps and drags hold the script back. The command in progress keeps its state in
 * _started, _phase and _elapsed, which Step clears before the next. A point that does not resolve
 * or a state not reached in time ends in a ScriptError with file name and line.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <sstream>

namespace mj {

namespace {
// Summed float frame times can land a hair short of a limit; this slack, in seconds, keeps that
// from costing an extra frame.
constexpr float TIME_EPSILON = 1e-4f;
}

std::optional<Vec2> ScreenPointOf(const ScriptPoint& p, ScriptHost& host) {
    if (p.nodePath.empty()) return p.pixels;
    std::optional<Vec2> at = host.NodeScreenPosition(p.nodePath);
    // Subtracting the world origin cancels the camera's position: if (0,0) shows at (400,300) and
    // the offset at (450,300), the shift is (50,0).
    if (!at) return std::nullopt;
    // The camera maps world to screen without turning, so an offset maps the same from anywhere.
    return *at + host.WorldToScreen(p.worldOffset) - host.WorldToScreen({0, 0});
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName)
    : _commands(std::move(commands)), _fileName(std::move(fileName)) {}

void ScriptRunner::Step(float deltaTime, ScriptHost& host) {
    while (!Done()) {
        if (!Run(_commands[_index], deltaTime, host)) return;
        ++_index;
        _started = false;
        _phase = 0;
        _elapsed = 0;
    }
}

bool ScriptRunner::Run(const ScriptCommand& c, float deltaTime, ScriptHost& host) {
    using K = ScriptCommand::Kind;
    bool first = !_started;
    _started = true;
    // The frame that starts a command adds no time: with 0.1 s frames a 0.2 s wait reads 0, 0.1,
    // then 0.2 and ends on its third call.
    if (!first) _elapsed += deltaTime;
    switch (c.kind) {
        case K::Wait:
            return _elapsed + TIME_EPSILON >= c.seconds;
        case K::Press:
            Send(host, PointerEvent::Kind::Down, Resolve(c.from, c, host));
            return true;
        case K::Move:
            Send(host, PointerEvent::Kind::Move, Resolve(c.from, c, host));
            return true;
        case K::Release:
            Send(host, PointerEvent::Kind::Up, _last);
            return true;
        case K::Tap:
        case K::Drag:
            return RunTimed(c, host);
        case K::WaitState:
            return RunWaitState(c, host);
        case K::Screenshot:
            host.Screenshot(c.text);
            return true;
        case K::Resize:
            host.Resize(c.width, c.height);
            return true;
        case K::Quit:
            host.Quit();
            // Step's increment then lands on the end, so Done turns true and nothing after quit
            // runs.
            _index = _commands.size() - 1;
            return true;
    }
    return true;
}

bool ScriptRunner::RunTimed(const ScriptCommand& c, ScriptHost& host) {
    if (_phase == 0) {
        // Both ends are fixed before the finger goes down, so a missing target fails without a
        // press and a node moving later does not bend the path.
        _from = Resolve(c.from, c, host);
        _to = c.kind == ScriptCommand::Kind::Drag ? Resolve(c.to, c, host) : _from;
        Send(host, PointerEvent::Kind::Down, _from);
        _phase = c.kind == ScriptCommand::Kind::Drag ? 1 : 2;
        return false;
    }
    if (_phase == 1) {
        // A drag without a duration jumps to its end in one move, with no division by zero.
        float t = c.seconds <= 0 ? 1.0f : std::min(1.0f, _elapsed / c.seconds);
        Send(host, PointerEvent::Kind::Move, _from + (_to - _from) * t);
        if (t >= 1.0f || _elapsed + TIME_EPSILON >= c.seconds) _phase = 2;
        return false;
    }
    Send(host, PointerEvent::Kind::Up, _to);
    return true;
}

bool ScriptRunner::RunWaitState(const ScriptCommand& c, ScriptHost& host) {
    // Checked before the limit, so a state reached just as time runs out still counts.
    if (host.CurrentState() == c.text) return true;
    if (_elapsed > c.seconds + TIME_EPSILON) {
        std::ostringstream seconds;
        seconds << c.seconds;
        Fail(c, "wait-state " + c.text + ": not reached in " + seconds.str() + " s (the game is in \"" +
                    host.CurrentState() + "\")");
    }
    return false;
}

Vec2 ScriptRunner::Resolve(const ScriptPoint& p, const ScriptCommand& c, ScriptHost& host) const {
    std::optional<Vec2> at = ScreenPointOf(p, host);
    if (!at) Fail(c, "no node \"" + p.nodePath + "\" on screen");
    // A finger that far off would carry what it holds away for good.
    Vec2 size = host.ScreenSize();
    // Negating the in-range test makes a NaN coordinate fail too; on a screen 800 wide, x may run
    // from -800 to 1600.
    if (!(at->x >= -size.x && at->x <= 2 * size.x && at->y >= -size.y && at->y <= 2 * size.y)) {
        std::ostringstream text;
        text << "the point (" << at->x << ", " << at->y << ") is further outside the " << size.x << "x"
             << size.y << " screen than its size";
        Fail(c, text.str());
    }
    return *at;
}

void ScriptRunner::Send(ScriptHost& host, PointerEvent::Kind kind, Vec2 at) {
    _last = at;
    host.Pointer(PointerEvent{kind, at});
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) const {
    throw ScriptError(_fileName + ":" + std::to_string(c.line) + ": " + message);
}

}  // namespace mj
