/*
 * Numbers the asteroid types 0 to 3, so a type can serve as an index.
 */
#pragma once

namespace mj {

enum class AsteroidType { Small = 0, Medium, Large, XLarge };
constexpr int ASTEROID_TYPE_COUNT = 4;

}  // namespace mj
