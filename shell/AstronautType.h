#pragma once

#include <string>

namespace mj {

// Values cycle dog, monkey, cat; the figure nodes are named after the enumerators.
enum class AstronautType { Dog1 = 0, Monkey1, Cat1, Dog2, Monkey2, Cat2, Dog3, Monkey3, Cat3 };
constexpr int ASTRONAUT_TYPE_COUNT = 9;

std::string AstronautTypeName(AstronautType type);

}  // namespace mj
