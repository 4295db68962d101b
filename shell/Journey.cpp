#include "Journey.h"

#include "UI/Elements/CommandPostPage.h"
#include "UI/Elements/CosmodromePage.h"
#include "UI/Elements/DressingRoomPage.h"
#include "UI/Elements/EngineeringPage.h"
#include "UI/Elements/GymPage.h"
#include "UI/Elements/MainPage.h"
#include "UI/Elements/PlanetPage.h"
#include "UI/Elements/SchoolPage.h"
#include "UI/Elements/SpacePage.h"
#include "scenes/command_post/CommandPostState.h"
#include "scenes/cosmodrome/CosmodromeState.h"
#include "scenes/dressing/DressingState.h"
#include "scenes/engineering/EngineeringState.h"
#include "scenes/gym/GymState.h"
#include "scenes/main_menu/MainMenuState.h"
#include "scenes/planet/PlanetState.h"
#include "scenes/school/SchoolState.h"
#include "scenes/space/SpaceState.h"

namespace mj {

namespace {

template <class T, class Base>
std::unique_ptr<Base> Make() {
    return std::make_unique<T>();
}

template <class State, class Page>
constexpr JourneyStep Step(JourneyStop stop, const char* state, const char* controller, const char* node,
                           const char* page, bool counts) {
    return {stop, state, controller, node, page, counts, &Make<State, IState>, &Make<Page, IUiElement>};
}

using S = JourneyStop;

}  // namespace

const std::array<JourneyStep, JOURNEY_STOP_COUNT>& Journey() {
    static const std::array<JourneyStep, JOURNEY_STOP_COUNT> journey{
        Step<MainMenuState, MainPage>(S::MainMenu, "MainMenuState", "MainMenuController", "MainMenu",
                                      "MainPage", false),
        Step<EngineeringState, EngineeringPage>(S::Engineering, "EngineeringState", "EngineeringController",
                                                "EngineeringHangar", "EngineeringPage", true),
        Step<SchoolState, SchoolPage>(S::School, "SchoolState", "SchoolController", "School", "SchoolPage",
                                      true),
        Step<GymState, GymPage>(S::Gym, "GymState", "GymController", "Gym", "GymPage", false),
        Step<DressingState, DressingRoomPage>(S::Dressing, "DressingState", "DressingController",
                                              "DressingRoom", "DressingRoomPage", true),
        Step<CommandPostState, CommandPostPage>(S::CommandPost, "CommandPostState", "CommandPostController",
                                                "CommandPost", "CommandPostPage", true),
        Step<CosmodromeState, CosmodromePage>(S::Cosmodrome, "CosmodromeState", "CosmodromeController",
                                              "Cosmodrome", "CosmodromePage", true),
        Step<SpaceState, SpacePage>(S::Space, "SpaceState", "SpaceController", "Space", "SpacePage", true),
        Step<PlanetState, PlanetPage>(S::Planet, "PlanetState", "PlanetController", "Planet", "PlanetPage",
                                      true),
    };
    return journey;
}

const JourneyStep& StepOf(JourneyStop stop) {
    return Journey()[size_t(stop)];
}

const JourneyStep* FindStep(std::string_view stateName) {
    for (auto& step : Journey())
        if (stateName == step.state) return &step;
    return nullptr;
}

std::string StateNames() {
    std::string names;
    for (auto& step : Journey()) names += (names.empty() ? "" : ", ") + std::string(step.state);
    return names;
}

}  // namespace mj
