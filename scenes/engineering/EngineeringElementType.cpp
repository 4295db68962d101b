/*
 * Converts between part types and their names through one table, where a name's index is its enum
 * value.
 */
#include "EngineeringElementType.h"

#include <array>

namespace mj {

namespace {
// Must follow the enum's order: "Fuel" sits at index 8 and Fuel is 8.
constexpr std::array<std::string_view, 13> NAMES{
    "Nose",    "BodyUp", "BodyDown", "Shuttle",   "RightWing",   "LeftWing",    "Window",
    "Turbine", "Fuel",   "LeftTank", "RightTank", "FirstWindow", "SecondWindow"};
}  // namespace

std::optional<EngineeringElementType> ParseEngineeringElementType(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return EngineeringElementType(i);
    return std::nullopt;
}

std::string_view EngineeringElementTypeName(EngineeringElementType type) {
    return NAMES.at(size_t(type));
}

}  // namespace mj
