// Test scripts and node points: a bad line is a ScriptError naming it; what parses is something the
// runner can play (times finite and not negative, screen sizes the game accepts).
#include <cmath>

#include "FuzzCheck.h"
#include "runtime/Script.h"

namespace {

void CheckCommand(const mj::ScriptCommand& command) {
    mj::fuzz::Require(std::isfinite(command.seconds) && command.seconds >= 0, "a script time is finite");
    for (const mj::ScriptPoint* point : {&command.from, &command.to})
        mj::fuzz::Require(std::isfinite(point->pixels.x) && std::isfinite(point->pixels.y) &&
                              std::isfinite(point->worldOffset.x) && std::isfinite(point->worldOffset.y),
                          "a script point is finite");
    if (command.kind == mj::ScriptCommand::Kind::Resize)
        mj::fuzz::Require(mj::ScreenSizeProblem(command.width, command.height).empty(),
                          "a script resizes only to a screen the game takes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = mj::fuzz::TextOf(data, size);
    try {
        for (const mj::ScriptCommand& command : mj::ParseScript(text, "fuzz.txt")) CheckCommand(command);
    } catch (const mj::ScriptError&) {
    }
    try {
        mj::ScriptPoint point = mj::ParseNodePoint(text);
        mj::fuzz::Require(!point.nodePath.empty(), "a node point names a node");
    } catch (const mj::ScriptError&) {
    }
    return 0;
}
