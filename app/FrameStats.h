#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace mj {

// The p-th percentile (0..100) of the values by nearest rank; 0 for none.
double Percentile(std::vector<double> values, double p);

// CPU milliseconds this process has used; differences time a piece of work without counting the
// time other programs had the machine.
double CpuMilliseconds();

// What one visit to a scene cost, frame by frame, in CPU milliseconds.
struct SceneVisit {
    std::string scene;
    std::vector<double> logicMs;
    std::vector<double> renderMs;  // only frames that were drawn
};

// {"scene":…,"frames":N,"logic_p50_ms":…,…,"render_max_ms":…}
std::string StatsLine(const SceneVisit& visit);

// Writes one JSON line per scene visit, in order, each as the visit ends, so a run that is stopped
// still leaves the visits before.
class FrameStats {
  public:
    // Throws std::runtime_error naming the file when it can not be written.
    explicit FrameStats(const std::string& path);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // A frame of the given scene; a scene other than the last one's ends the visit before.
    void Frame(const std::string& scene, double logicMs);
    // The current frame's drawing, when it was drawn.
    void Rendered(double renderMs);
    // Ends the visit in progress.
    void Finish();

  private:
    std::ofstream _out;
    SceneVisit _visit;
    bool _open = false;
};

}  // namespace mj
