#pragma once

#include <string>

#include "runtime/Trace.h"

namespace mj {

class Engine;
class SceneRenderer;

// What the run holds now, as a "counts" trace line: scene nodes, tweens, event handlers, live
// controllers, pooled objects, rasters and sound sources, and the process's memory. A long run
// that keeps leaking shows here as a number that only grows. moment says why the line was written.
TraceRecord LiveCounts(Engine& engine, const SceneRenderer& renderer, const std::string& moment);

// The process's resident memory now and at its peak, in KiB; zeros where the system does not say.
struct ProcessMemory {
    long residentKiB = 0, peakKiB = 0;
};
ProcessMemory ReadProcessMemory();

}  // namespace mj
