#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Script.h"
#include "core/Pointer.h"

namespace mj {

// What a running script drives.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual void Pointer(const PointerEvent& event) = 0;
    virtual std::optional<Vec2> NodeScreenPosition(const std::string& path) = 0;
    // Screen pixels (y up) of a point in world units.
    virtual Vec2 WorldToScreen(Vec2 world) = 0;
    // The screen's size in pixels.
    virtual Vec2 ScreenSize() = 0;
    virtual std::string CurrentState() = 0;
    virtual void Screenshot(const std::string& name) = 0;
    virtual void Resize(int width, int height) = 0;
    virtual void Quit() = 0;
};

// Where a script point is on the screen now; nullopt for a node that is not there.
std::optional<Vec2> ScreenPointOf(const ScriptPoint& p, ScriptHost& host);

// Plays a parsed script one frame at a time. A tap holds the finger down for one frame; a drag presses,
// moves every frame for its duration, rests one frame at the end point, then lifts.
class ScriptRunner {
  public:
    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName);
    // Runs what is due this frame. Throws ScriptError for a missing node or a state not reached in time.
    void Step(float deltaTime, ScriptHost& host);
    bool Done() const { return _index >= _commands.size(); }

  private:
    bool Run(const ScriptCommand& c, float deltaTime, ScriptHost& host);  // true when the command is complete
    bool RunTimed(const ScriptCommand& c, ScriptHost& host);
    bool RunWaitState(const ScriptCommand& c, ScriptHost& host);
    Vec2 Resolve(const ScriptPoint& p, const ScriptCommand& c, ScriptHost& host) const;
    void Send(ScriptHost& host, PointerEvent::Kind kind, Vec2 at);
    [[noreturn]] void Fail(const ScriptCommand& c, const std::string& message) const;

    std::vector<ScriptCommand> _commands;
    std::string _fileName;
    size_t _index = 0;
    bool _started = false;  // the current command ran in an earlier frame
    int _phase = 0;
    float _elapsed = 0;
    Vec2 _from{}, _to{}, _last{};
};

}  // namespace mj
