#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mj {

// What the trace of a long headless run says: how long it played, where it went, and what went
// wrong. A fault is a controller disposed with none open (twice) or never disposed by the end, a run
// that did not end, or a counter that does not come back to its value at each return to the menu.
struct SoakReport {
    using Counts = std::map<std::string, double>;

    double gameSeconds = 0;
    std::set<std::string> states;             // entered at least once
    std::map<std::string, int> toddlerMoves;  // by move
    std::vector<Counts> menuCounts;           // the counts line of each menu visit, in order
    bool quit = false;
    std::vector<std::string> faults;

    // Journeys that came back to the menu: each menu visit after the first.
    int Journeys() const { return menuCounts.empty() ? 0 : int(menuCounts.size()) - 1; }
};

// Counters a menu visit must show as the first one did: the scene outside the pool, tweens, handlers,
// controllers, what the pool has out, sound sources.
const std::vector<std::string>& SteadyCounters();
// Counters that may grow or change, each with the most it may ever reach.
const std::map<std::string, double>& CappedCounters();

SoakReport ReadSoakTrace(std::istream& in);

// The long play: the resident memory after journey `journeys` no more than maxGrowthKiB above that
// after the first. Adds a fault when it is, or when the run did not play that many journeys; returns
// the figures compared, for people.
std::string CheckMemoryGrowth(SoakReport& report, int journeys, double maxGrowthKiB);

// One paragraph for people: minutes played, journeys, scenes, the toddler's moves, the faults.
std::string Describe(const SoakReport& report);

}  // namespace mj
