/*
 * Converts rockets to names and back by one rule, value plus one, so value 2 is "Ship3".
 */
#include "ShipType.h"

namespace mj {

std::string ShipTypeName(ShipType type) {
    return "Ship" + std::to_string(int(type) + 1);
}

std::optional<ShipType> ParseShipType(std::string_view name) {
    for (int i = 0; i < SHIP_TYPE_COUNT; ++i)
        if (ShipTypeName(ShipType(i)) == name) return ShipType(i);
    return std::nullopt;
}

}  // namespace mj
