/*
 * Converts astronaut types to names and back through one table, whose order must match the
 * enumerators. An out-of-range type gives Dog1, while a name without an exact match gives no
 * value.
 */
#include "AstronautType.h"

namespace mj {

std::string AstronautTypeName(AstronautType type) {
    static const char* const NAMES[ASTRONAUT_TYPE_COUNT] = {"Dog1", "Monkey1", "Cat1",    "Dog2", "Monkey2",
                                                            "Cat2", "Dog3",    "Monkey3", "Cat3"};
    int i = int(type);
    return i >= 0 && i < ASTRONAUT_TYPE_COUNT ? NAMES[i] : "Dog1";
}

std::optional<AstronautType> ParseAstronautType(std::string_view name) {
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i)
        if (AstronautTypeName(AstronautType(i)) == name) return AstronautType(i);
    return std::nullopt;
}

}  // namespace mj
