#pragma once

#include <string_view>

namespace mj {

// The eight suit pieces of the dressing room.
enum class DressingElementType {
    Helm = 0,
    Scaphander,
    Backpack,
    Monitor,
    LeftFingers,
    RightFingers,
    LeftFoot,
    RightFoot,
};
constexpr int DRESSING_ELEMENT_TYPE_COUNT = 8;

std::string_view DressingElementTypeName(DressingElementType type);

}  // namespace mj
