/*
 * Turns a loop type into a word for printed test cases, with "Unknown" for a value outside the
 * enumerators handled.
 */
#pragma once

#include "tween/Tween.h"

namespace mj::testing {

inline const char* LoopName(LoopType type) {
    switch (type) {
        case LoopType::Restart:
            return "Restart";
        case LoopType::Yoyo:
            return "Yoyo";
        case LoopType::Incremental:
            return "Incremental";
    }
    return "Unknown";
}

}  // namespace mj::testing
