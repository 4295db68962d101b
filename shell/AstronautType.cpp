#include "AstronautType.h"

namespace mj {

std::string AstronautTypeName(AstronautType type) {
    static const char* const NAMES[ASTRONAUT_TYPE_COUNT] = {"Dog1", "Monkey1", "Cat1",    "Dog2", "Monkey2",
                                                            "Cat2", "Dog3",    "Monkey3", "Cat3"};
    int i = int(type);
    return i >= 0 && i < ASTRONAUT_TYPE_COUNT ? NAMES[i] : "Dog1";
}

}  // namespace mj
