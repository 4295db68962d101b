#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mj {

// Values cycle dog, monkey, cat; the figure nodes are named after the enumerators.
enum class AstronautType { Dog1 = 0, Monkey1, Cat1, Dog2, Monkey2, Cat2, Dog3, Monkey3, Cat3 };
constexpr int ASTRONAUT_TYPE_COUNT = 9;

std::string AstronautTypeName(AstronautType type);
// The value a node is named after, or none for a name that is no value's.
std::optional<AstronautType> ParseAstronautType(std::string_view name);

}  // namespace mj
