#pragma once

#include <string_view>

namespace mj {

// Deepest a saved record may nest. Our records are flat; anything near this is damage, and reading
// or freeing a very deep document recursively can overflow the stack.
constexpr int MAX_JSON_DEPTH = 64;

// True when arrays and objects in text nest deeper than limit (brackets inside strings do not count).
// Cheap enough to run before parsing, so deep input is refused before anything is built.
bool NestsDeeperThan(std::string_view text, int limit = MAX_JSON_DEPTH);

}  // namespace mj
