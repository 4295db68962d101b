// The command line, one argument per line of the input: a bad one is an OptionsError; what parses
// is a size the game can open and times and areas it can use.
#include <cmath>
#include <sstream>

#include "FuzzCheck.h"
#include "Options.h"
#include "runtime/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::istringstream in(mj::fuzz::TextOf(data, size));
    for (std::string arg; std::getline(in, arg);) args.push_back(arg);
    mj::Options options;
    try {
        options = mj::ParseOptions(args);
    } catch (const mj::OptionsError&) {
        return 0;
    }
    mj::fuzz::Require(mj::ScreenSizeProblem(options.width, options.height).empty(),
                      "the screen size is one the game opens");
    mj::fuzz::Require(std::isfinite(options.maxSeconds) && options.maxSeconds >= 0,
                      "the time limit is usable");
    if (options.safeArea)
        mj::fuzz::Require(std::isfinite(options.safeArea->x) && std::isfinite(options.safeArea->y) &&
                              options.safeArea->w > 0 && options.safeArea->h > 0,
                          "the safe area is a real rectangle");
    return 0;
}
