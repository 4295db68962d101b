#pragma once

#include <optional>
#include <string_view>

namespace mj {

// Parts and outlines are named after these; LeftTank and RightTank are the hoses and their tanks.
enum class EngineeringElementType {
    Nose = 0,
    BodyUp,
    BodyDown,
    Shuttle,
    RightWing,
    LeftWing,
    Window,
    Turbine,
    Fuel,
    LeftTank,
    RightTank,
    FirstWindow,
    SecondWindow,
};

std::optional<EngineeringElementType> ParseEngineeringElementType(std::string_view name);
std::string_view EngineeringElementTypeName(EngineeringElementType type);

}  // namespace mj
