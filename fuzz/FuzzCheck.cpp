#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

namespace mj::fuzz {

void Require(bool holds, const char* promise) {
    if (holds) return;
    // On stdout: the explorations close the targets' stderr, which would be full of the warnings
    // broken data rightly gives.
    std::printf("fuzz: broken: %s\n", promise);
    std::fflush(stdout);
    std::abort();
}

}  // namespace mj::fuzz
