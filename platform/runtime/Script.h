#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Math.h"

namespace mj {

// Screen sizes a script may ask for, the same as the --size flag allows: sides in this range, at
// most an 8K screen's pixels, shaped from 1:4 to 4:1 (drawing past that crawls and takes gigabytes).
constexpr int MIN_SCREEN_PIXELS = 64;
constexpr int MAX_SCREEN_PIXELS = 16384;
constexpr long long MAX_SCREEN_AREA = 7680LL * 4320;
constexpr int MAX_SCREEN_ASPECT = 4;
// Why width x height can not be the game's screen; empty when it can.
std::string ScreenSizeProblem(int width, int height);
// How long "wait-state NAME" waits without its own limit, in game seconds.
constexpr float DEFAULT_WAIT_STATE_SECONDS = 60;

// A point in a script line: screen pixels (y up), or "@Path/To/Node" resolved when the line runs,
// optionally "@Path/To/Node+DX,DY" with an offset in world units (a finger holds a part below it).
struct ScriptPoint {
    Vec2 pixels{};
    std::string nodePath;  // empty for a plain point
    Vec2 worldOffset{};
};

struct ScriptCommand {
    enum class Kind { Wait, Press, Move, Release, Tap, Drag, WaitState, Screenshot, Resize, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    float seconds = 0;  // wait, drag duration, wait-state limit
    ScriptPoint from, to;
    std::string text;  // state or screenshot name
    int width = 0, height = 0;
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the test script language, one command a line; '#' starts a comment; a leading UTF-8
// byte-order mark is skipped.
// Errors name the line: "script.txt:3: drag needs 5 values".
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& fileName = "script");
// Throws ScriptError naming the path when it is not a readable file.
std::vector<ScriptCommand> LoadScript(const std::string& path);
// One node point as a script writes it after the '@': "Path/To/Node" or "Path/To/Node+DX,DY".
ScriptPoint ParseNodePoint(const std::string& text, const std::string& where = "point");

}  // namespace mj
