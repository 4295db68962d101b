#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mj {

enum class ShipType { Ship1 = 0, Ship2, Ship3, Ship4, Ship5, Ship6 };
constexpr int SHIP_TYPE_COUNT = 6;

// "Ship1" ... "Ship6": the rocket nodes are named after these.
std::string ShipTypeName(ShipType type);
std::optional<ShipType> ParseShipType(std::string_view name);

}  // namespace mj
