/*
 * Holds one constant table that ties each journey stop to its names, its counts flag and two
 * factories. Row takes the state and page classes as template arguments and stores the addresses
 * of NewState and NewPage made for them, so having the table creates no state or page. A caller
 * walks the rows through Journey and calls a factory when it wants the object.
 */
#include "JourneyTable.h"

#include <array>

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

// The state is constructed from the whole row, so the names and flag in the table reach it without
// a second lookup.
template <class State>
std::unique_ptr<IState> NewState(const JourneyStep& step) {
    return std::make_unique<State>(step);
}

template <class Page>
std::unique_ptr<IUiElement> NewPage() {
    return std::make_unique<Page>();
}

// Deduces nothing: both classes are spelled out in each row, because they appear in no parameter.
// The braces fill JourneyStep in order, so a field added or moved there must be matched here.
template <class State, class Page>
constexpr JourneyStep Row(JourneyStop stop, const char* state, const char* controller, const char* node,
                          const char* page, bool counts) {
    return {stop, state, controller, node, page, counts, &NewState<State>, &NewPage<Page>};
}

using S = JourneyStop;

// The array has JOURNEY_STOP_COUNT places. Too many rows do not compile, but a missing one would
// leave a zeroed entry at the end.
constexpr std::array<JourneyStep, JOURNEY_STOP_COUNT> JOURNEY{
    Row<MainMenuState, MainPage>(S::MainMenu, "MainMenuState", "MainMenuController", "MainMenu", "MainPage",
                                 false),
    Row<EngineeringState, EngineeringPage>(S::Engineering, "EngineeringState", "EngineeringController",
                                           "EngineeringHangar", "EngineeringPage", true),
    Row<SchoolState, SchoolPage>(S::School, "SchoolState", "SchoolController", "School", "SchoolPage", true),
    Row<GymState, GymPage>(S::Gym, "GymState", "GymController", "Gym", "GymPage", false),
    Row<DressingState, DressingRoomPage>(S::Dressing, "DressingState", "DressingController", "DressingRoom",
                                         "DressingRoomPage", true),
    Row<CommandPostState, CommandPostPage>(S::CommandPost, "CommandPostState", "CommandPostController",
                                           "CommandPost", "CommandPostPage", true),
    Row<CosmodromeState, CosmodromePage>(S::Cosmodrome, "CosmodromeState", "CosmodromeController",
                                         "Cosmodrome", "CosmodromePage", true),
    Row<SpaceState, SpacePage>(S::Space, "SpaceState", "SpaceController", "Space", "SpacePage", true),
    Row<PlanetState, PlanetPage>(S::Planet, "PlanetState", "PlanetController", "Planet", "PlanetPage", true),
};

}  // namespace

JourneyTable Journey() {
    return JOURNEY;
}

}  // namespace mj
