#include <cstdio>
#include <fstream>
#include <string>

#include "SoakReport.h"

// soakcheck [--journeys N --memory-kib K] TRACE...: reads the traces of soak runs (made with
// --trace-counts), says what each played and exits 1 on any fault.
int main(int argc, char** argv) {
    int journeys = 0;
    double memoryKiB = 0;
    bool failed = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--journeys" && i + 1 < argc) {
            journeys = std::stoi(argv[++i]);
            continue;
        }
        if (arg == "--memory-kib" && i + 1 < argc) {
            memoryKiB = std::stod(argv[++i]);
            continue;
        }
        std::ifstream in(arg);
        if (!in) {
            std::fprintf(stderr, "soakcheck: can not read %s\n", arg.c_str());
            return 2;
        }
        mj::SoakReport report = mj::ReadSoakTrace(in);
        std::string memory = journeys > 0 ? mj::CheckMemoryGrowth(report, journeys, memoryKiB) : "";
        std::printf("%s: %s\n", arg.c_str(), mj::Describe(report).c_str());
        if (!memory.empty()) std::printf("  %s\n", memory.c_str());
        failed = failed || !report.faults.empty();
    }
    return failed ? 1 : 0;
}
