/*
 * Gathers the CPU times of one scene visit at a time and turns them into a JSON line of
 * percentiles when the visit ends. Frame opens a visit when none is open, so it has to come before
 * Rendered for the same frame: a drawing time goes to the open visit and is dropped without one.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace mj {

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Ranks count from 1: for 10 values p 95 gives ceil(9.5) = 10, which is index 9. The clamp
    // lifts the rank 0 of p 0 to 1, as subtracting 1 from an unsigned 0 would wrap.
    double rank = std::ceil(p / 100.0 * double(values.size()));
    size_t index = size_t(std::clamp(rank, 1.0, double(values.size()))) - 1;
    return values[index];
}

double CpuMilliseconds() {
    return double(std::clock()) * 1000.0 / double(CLOCKS_PER_SEC);
}

namespace {

// Three decimals: microseconds are the clock's grain.
double Rounded(double ms) {
    return std::round(ms * 1000.0) / 1000.0;
}

void AddFigures(nlohmann::ordered_json& line, const char* name, const std::vector<double>& values) {
    std::string prefix = name;
    line[prefix + "_p50_ms"] = Rounded(Percentile(values, 50));
    line[prefix + "_p95_ms"] = Rounded(Percentile(values, 95));
    line[prefix + "_max_ms"] = Rounded(Percentile(values, 100));
}

}  // namespace

std::string StatsLine(const SceneVisit& visit) {
    nlohmann::ordered_json line;
    line["scene"] = visit.scene;
    line["frames"] = visit.logicMs.size();
    AddFigures(line, "logic", visit.logicMs);
    AddFigures(line, "render", visit.renderMs);
    return line.dump();
}

FrameStats::FrameStats(const std::string& path) : _out(path) {
    if (!_out)
        throw std::runtime_error(path + ": can not open the frame statistics file (" + std::strerror(errno) +
                                 ")");
}

FrameStats::~FrameStats() {
    Finish();
}

void FrameStats::Frame(const std::string& scene, double logicMs) {
    if (_open && scene != _visit.scene) Finish();
    if (!_open) {
        _visit = SceneVisit{scene, {}, {}};
        _open = true;
    }
    _visit.logicMs.push_back(logicMs);
}

void FrameStats::Rendered(double renderMs) {
    if (_open) _visit.renderMs.push_back(renderMs);
}

void FrameStats::Finish() {
    if (!_open) return;
    // Clearing the flag lets the destructor follow an explicit Finish without writing the visit
    // twice.
    _open = false;
    _out << StatsLine(_visit) << '\n';
    _out.flush();
}

}  // namespace mj
