#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace mj {

class IState;
class IUiElement;

// The nine stops of a journey. The order a child plays them is the journey table's, not this list's.
enum class JourneyStop {
    MainMenu,
    Engineering,
    School,
    Gym,
    Dressing,
    CommandPost,
    Cosmodrome,
    Space,
    Planet
};
constexpr size_t JOURNEY_STOP_COUNT = 9;

struct JourneyStep;
using MakeState = std::unique_ptr<IState> (*)(const JourneyStep& step);
using MakePage = std::unique_ptr<IUiElement> (*)();

// Everything the game knows about one stop: the state's and controller's names, the scene node under
// "States", the page under "UI", whether its start is counted (for the interstitial), and how to build
// the state (which builds its controller from this row) and the page.
struct JourneyStep {
    JourneyStop stop;
    const char* state;
    const char* controller;
    const char* sceneNode;
    const char* page;
    bool countsStart;
    MakeState makeState;
    MakePage makePage;
};

// The rows in the order a child plays them; the row after the last is the first.
using JourneyTable = std::span<const JourneyStep>;

// The stop's row; a stop the table lacks is a programming error and throws.
const JourneyStep& StepOf(JourneyTable journey, JourneyStop stop);
// Null for a name that is no state's.
const JourneyStep* FindStep(JourneyTable journey, std::string_view stateName);
// The stop played after this one.
JourneyStop NextStop(JourneyTable journey, JourneyStop stop);
// "MainMenuState, EngineeringState, ..." for messages.
std::string StateNames(JourneyTable journey);

}  // namespace mj
