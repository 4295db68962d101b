#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Math.h"

namespace mj {

// A point in a script line: screen pixels (y up), or "@Path/To/Node" resolved when the line runs.
struct ScriptPoint {
    Vec2 pixels{};
    std::string nodePath;  // empty for a plain point
};

struct ScriptCommand {
    enum class Kind { Wait, Press, Move, Release, Tap, Drag, WaitState, Screenshot, Resize, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    float seconds = 0;  // wait, drag duration, wait-state timeout (0 = none)
    ScriptPoint from, to;
    std::string text;  // state or screenshot name
    int width = 0, height = 0;
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the test script language, one command a line; '#' starts a comment.
// Errors name the line: "script.txt:3: drag needs 5 values".
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& fileName = "script");
std::vector<ScriptCommand> LoadScript(const std::string& path);

}  // namespace mj
