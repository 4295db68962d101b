#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace mj {

class IState;
class IUiElement;

// The nine stops of a journey, in the order a child plays them.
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

// Everything the game knows about one stop: the state's and controller's names, the scene node under
// "States", the page under "UI", whether its start is counted (for the interstitial), and how to build
// the state (which builds its controller) and the page.
struct JourneyStep {
    JourneyStop stop;
    const char* state;
    const char* controller;
    const char* sceneNode;
    const char* page;
    bool countsStart;
    std::unique_ptr<IState> (*makeState)();
    std::unique_ptr<IUiElement> (*makePage)();
};

const std::array<JourneyStep, JOURNEY_STOP_COUNT>& Journey();
const JourneyStep& StepOf(JourneyStop stop);
// Null for a name that is no state's.
const JourneyStep* FindStep(std::string_view stateName);
// "MainMenuState, EngineeringState, ..." for messages.
std::string StateNames();

}  // namespace mj
