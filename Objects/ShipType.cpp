/*
 * Builds ship names counted from one: value 0 gives "Ship1".
 */
#include "ShipType.h"

namespace mj {

std::string ShipTypeName(ShipType type) {
    return "Ship" + std::to_string(int(type) + 1);
}

}  // namespace mj
