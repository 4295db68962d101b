/*
 * Finds a suit piece's name by its enum value.
 */
#include "DressingElementType.h"

#include <array>

namespace mj {

std::string_view DressingElementTypeName(DressingElementType type) {
    // Follows the enum's order; at() throws for a value outside it.
    static constexpr std::array<std::string_view, DRESSING_ELEMENT_TYPE_COUNT> NAMES{
        "Helm", "Scaphander", "Backpack", "Monitor", "LeftFingers", "RightFingers", "LeftFoot", "RightFoot"};
    return NAMES.at(size_t(type));
}

}  // namespace mj
