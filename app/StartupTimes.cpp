/*
 * Parses the launch time once, then checks each presented frame against four moments that have not
 * been printed yet.
 */
#include "StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace mj {

StartupTimes::StartupTimes() {
    const char* text = std::getenv("MJ_STARTUP_TIMES");
    if (!text || !*text) return;
    char* end = nullptr;
    long long ns = std::strtoll(text, &end, 10);
    // The whole text must be a positive number: "12x" stops at the x and leaves the timing off.
    if (*end == '\0' && ns > 0) _launchNs = ns;
}

void StartupTimes::Print(const char* moment) const {
    // The launch time comes from another process, so only the wall clock compares with it.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Presented has already checked that _launchNs is set.
    int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - *_launchNs;
    std::fprintf(stderr, "startup: %s presented %.1f ms after launch\n", moment, double(ns) / 1e6);
}

void StartupTimes::Presented(float coverAlpha, bool title) {
    if (!_launchNs) return;
    auto once = [this](bool& done, bool now, const char* moment) {
        if (done || !now) return;
        done = true;
        Print(moment);
    };
    // One frame can print several lines: a cover that goes straight from 1 to 0 reaches both menu
    // moments.
    once(_frame, true, "first frame");
    once(_title, title, "title");
    once(_menu, coverAlpha < 1, "menu's first pixel");
    once(_clear, coverAlpha <= 0, "clear menu");
}

}  // namespace mj
