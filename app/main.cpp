/*
 * Parses the options, then either prints the help or runs the application, and turns failures into
 * exit codes: 2 for bad options, 4 for a script error and 1 for other standard exceptions.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Application.h"
#include "Options.h"
#include "runtime/Script.h"

int main(int argc, char** argv) {
    mj::Options options;
    try {
        // argv[0] is the program's name, so the options start at argv + 1.
        options = mj::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        // MJ_ADS=OFF builds the ad-free game: no option brings the advertising back.
        options.ads = options.ads && MJ_ADS;
    } catch (const mj::OptionsError& e) {
        std::fprintf(stderr, "moonjourney: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(mj::OptionsHelp().c_str(), stdout);
        return 0;
    }
    try {
        return mj::RunApplication(options);
    } catch (const mj::ScriptError& e) {
        std::fprintf(stderr, "moonjourney: %s\n", e.what());
        return 4;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonjourney: %s\n", e.what());
        return 1;
    }
}
