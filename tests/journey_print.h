#pragma once

#include <ostream>

#include "shell/Journey.h"

namespace mj {

// Test cases over the journey's stops print as the state's name.
inline void PrintTo(const JourneyStep& step, std::ostream* os) {
    *os << step.state;
}

}  // namespace mj
