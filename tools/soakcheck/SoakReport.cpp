/*
 * Reads a run's trace, one JSON event a line, into a SoakReport and words its findings for people.
 * ReadSoakTrace hands the lines in order to a TraceReader, which counts open controllers by scene
 * and compares later menu visits with the first. CheckMemoryGrowth may then add a fault of its
 * own, so it has to run before Describe for that fault to be listed.
 */
#include "SoakReport.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace mj {

namespace {

// A missing counter reads as 0 and is not added to the map, so one absent from both visits
// compares as equal.
double Get(const SoakReport::Counts& counts, const std::string& key) {
    auto it = counts.find(key);
    return it == counts.end() ? 0.0 : it->second;
}

// Uses the stream's default format, which drops trailing zeros: 12.0 is written as 12 and 62.5 as
// 62.5.
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Time(double t) {
    return " at " + Number(t) + " s";
}

// "EngineeringState" and "EngineeringController" are the same scene's.
std::string SceneOf(const std::string& name, const std::string& suffix) {
    // The name must be longer than the suffix, so a bare "State" stays whole and does not become
    // an empty scene name.
    bool has =
        name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    return has ? name.substr(0, name.size() - suffix.size()) : name;
}

// Takes the lines one by one through Line, then needs one call of End. It writes straight into the
// caller's report, which must outlive it.
class TraceReader {
  public:
    explicit TraceReader(SoakReport& report) : _report(report) {}

    void Line(const std::string& text, int number) {
        // With exceptions turned off, bad text gives a discarded value. That is not an object, so
        // a broken line becomes a fault and reading goes on.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object() || !j.contains("ev")) {
            _report.faults.push_back("line " + std::to_string(number) + " is not a trace event");
            return;
        }
        double t = j.value("t", 0.0);
        // Taking the maximum keeps an event without a time, read as 0, from setting the clock
        // back.
        _report.gameSeconds = std::max(_report.gameSeconds, t);
        std::string ev = j["ev"].get<std::string>();
        if (ev == "state") Entered(j.value("name", ""));
        if (ev == "dispose") Disposed(j.value("name", ""), t);
        if (ev == "toddler") ++_report.toddlerMoves[j.value("move", "")];
        if (ev == "counts" && j.value("at", "") == "menu") MenuCounts(j, t);
        if (ev == "quit") Quit(t);
    }

    void End() {
        if (!_report.quit) _report.faults.push_back("the run did not end: no quit line");
    }

  private:
    void Entered(const std::string& state) {
        _report.states.insert(state);
        // Entering a state stands for its controller being opened. A scene entered twice before a
        // dispose counts 2 and needs two disposals.
        ++_open[SceneOf(state, "State")];
    }

    void Disposed(const std::string& controller, double t) {
        // A scene not seen before starts at 0 here, so disposing it is a fault. The count stays at
        // 0 then, not -1, and the scene's next open and dispose still match up.
        int& open = _open[SceneOf(controller, "Controller")];
        if (open == 0)
            _report.faults.push_back(controller + " disposed with none open (twice?)" + Time(t));
        else
            --open;
    }

    void Quit(double t) {
        _report.quit = true;
        // A scene still open gives one fault, however many of its controllers are left.
        for (const auto& [scene, open] : _open)
            if (open > 0)
                _report.faults.push_back(scene + "'s controller never disposed, still open" + Time(t));
    }

    void MenuCounts(const nlohmann::json& j, double t) {
        SoakReport::Counts counts;
        // The time is a number but no counter, so it is named as an exception; text fields such as
        // "ev" and "at" fail the number test.
        for (const auto& [key, value] : j.items())
            if (value.is_number() && key != "t") counts[key] = value.get<double>();
        // Compared before it is stored, so that front() is an earlier visit. The first visit has
        // nothing to compare with and becomes the baseline.
        if (!_report.menuCounts.empty()) Compare(_report.menuCounts.front(), counts, t);
        _report.menuCounts.push_back(std::move(counts));
    }

    void Compare(const SoakReport::Counts& first, const SoakReport::Counts& now, double t) {
        // Any difference counts, a drop as well as a rise: 3 tweens at the first visit and 2 or 4
        // later is a fault.
        for (const std::string& key : SteadyCounters())
            if (Get(now, key) != Get(first, key))
                Fault(key, " is " + Number(Get(now, key)) + " in the menu, " + Number(Get(first, key)) +
                               " at the first visit" + Time(t));
        // These are held to a fixed bound and not to the first visit: 64 coins pass, 65 do not.
        for (const auto& [key, cap] : CappedCounters())
            if (Get(now, key) > cap)
                Fault(key, " is " + Number(Get(now, key)) + ", over its bound " + Number(cap) + Time(t));
    }

    // A counter that drifts says so once, not at every later visit.
    void Fault(const std::string& key, const std::string& what) {
        if (_said.insert(key).second) _report.faults.push_back(key + what);
    }

    SoakReport& _report;
    std::map<std::string, int> _open;  // controllers made and not disposed, by scene
    std::set<std::string> _said;
};

}  // namespace

const std::vector<std::string>& SteadyCounters() {
    static const std::vector<std::string> names{"sceneNodes", "tweens",       "sequences",
                                                "tweenIds",   "handlers",     "controllers",
                                                "coinsOut",   "asteroidsOut", "sources"};
    return names;
}

// The pool makes no more than the scenes ever show at once; rasters and text pictures are dropped
// when unused, so they stay within a scene's few dozen.
const std::map<std::string, double>& CappedCounters() {
    static const std::map<std::string, double> caps{
        {"asteroids", 64}, {"coins", 64}, {"rasters", 400}, {"texts", 200}};
    return caps;
}

SoakReport ReadSoakTrace(std::istream& in) {
    SoakReport report;
    TraceReader reader(report);
    // Goes up for empty lines too, though they are not parsed, so a fault gives the line's true
    // place in the trace.
    int number = 0;
    for (std::string line; std::getline(in, line);)
        if (++number, !line.empty()) reader.Line(line, number);
    // Has to follow the last line, as a quit event may come as late as that.
    reader.End();
    return report;
}

std::string CheckMemoryGrowth(SoakReport& report, int journeys, double maxGrowthKiB) {
    if (report.Journeys() < journeys) {
        report.faults.push_back("only " + std::to_string(report.Journeys()) + " journeys of " +
                                std::to_string(journeys));
        return {};
    }
    // Visit 0 is the menu before any journey, so visit 1 follows the first journey and visit N
    // follows journey N. With journeys = 3, visits 1 and 3 are compared and later ones are left
    // out. The check above makes sure the last index exists; journeys must be at least 1.
    SoakReport::Counts& first = report.menuCounts[1];
    SoakReport::Counts& last = report.menuCounts[size_t(journeys)];
    std::ostringstream out;
    out << "resident memory after the first journey " << first["rssKiB"] << " KiB (peak " << first["peakKiB"]
        << "), after journey " << journeys << " " << last["rssKiB"] << " KiB (peak " << last["peakKiB"]
        << ")";
    // Only growth counts: from 50000 to 58000 KiB is 8000, a fault under a limit of 6000, while
    // shrinking passes.
    if (last["rssKiB"] - first["rssKiB"] > maxGrowthKiB)
        report.faults.push_back(out.str() + ": it grew by more than " + std::to_string(int(maxGrowthKiB)) +
                                " KiB");
    return out.str();
}

std::string Describe(const SoakReport& report) {
    std::ostringstream out;
    // One decimal, fixed, holds for the fractional figures below as well, the memory included; the
    // whole-number counts are not touched by it.
    out.precision(1);
    out << std::fixed << report.gameSeconds / 60 << " game minutes, " << report.Journeys() << " journeys, "
        << report.states.size() << " scenes";
    if (!report.toddlerMoves.empty()) {
        out << "; the toddler:";
        for (const auto& [move, n] : report.toddlerMoves) out << " " << n << " " << move;
    }
    // Needs a return to the menu. Unlike CheckMemoryGrowth, this takes the last visit of the run,
    // whichever journey it ended.
    if (report.menuCounts.size() > 1) {
        const auto& first = report.menuCounts[1];
        const auto& last = report.menuCounts.back();
        out << "; memory after the first journey " << Get(first, "rssKiB") << " KiB (peak "
            << Get(first, "peakKiB") << "), at the last return " << Get(last, "rssKiB") << " KiB (peak "
            << Get(last, "peakKiB") << ")";
    }
    for (const auto& fault : report.faults) out << "\n  FAULT: " << fault;
    return out.str();
}

}  // namespace mj
