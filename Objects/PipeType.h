#pragma once

namespace mj {

// Which side of the rocket a fuel hose serves; picks its mirrored fill path.
enum class PipeType { PipeLeft = 0, PipeRight = 1 };

}  // namespace mj
