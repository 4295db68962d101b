/*
 * Looks up rows by walking the journey table in order, so the first match wins.
 */
#include "Journey.h"

#include <stdexcept>

namespace mj {

const JourneyStep& StepOf(JourneyTable journey, JourneyStop stop) {
    for (const auto& step : journey)
        if (step.stop == stop) return step;
    throw std::logic_error("the journey has no row for stop " + std::to_string(int(stop)));
}

const JourneyStep* FindStep(JourneyTable journey, std::string_view stateName) {
    for (const auto& step : journey)
        if (stateName == step.state) return &step;
    return nullptr;
}

JourneyStop NextStop(JourneyTable journey, JourneyStop stop) {
    const JourneyStep& step = StepOf(journey, stop);
    // The index is the row's distance from the table's start, which works because StepOf returns a
    // reference into the table. With nine rows the last has index 8, and 9 % 9 leads back to row
    // 0.
    size_t next = size_t(&step - journey.data()) + 1;
    return journey[next % journey.size()].stop;
}

std::string StateNames(JourneyTable journey) {
    std::string names;
    for (const auto& step : journey) names += (names.empty() ? "" : ", ") + std::string(step.state);
    return names;
}

}  // namespace mj
