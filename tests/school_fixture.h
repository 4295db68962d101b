#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UI/BaseUIManager.h"
#include "UI/Elements/SchoolPage.h"
#include "game_fixture.h"
#include "scenes/school/SchoolController.h"
#include "scenes/school/SchoolState.h"
#include "shell/AstronautType.h"

namespace mj::testing {

// The real school over the real content, opened directly or entered from the menu.
class SchoolFixture : public GameFixture {
  protected:
    static constexpr const char* SCHOOL = "States/School";
    static constexpr const char* BUTTONS = "UI/SchoolPage/AstronautTypeSelect";
    static constexpr const char* HOME = "UI/SchoolPage/HomeButton";

    // Opens the game in the school and waits until the scene has faded in.
    void Open(int width = 1024, int height = 768) {
        Start(width, height, "", JourneyStop::School);
        Step(2.5f);
        ASSERT_EQ(State(), "SchoolState");
    }
    // Switches from the menu, where the home button has been armed; the school then fades in.
    void EnterFromMenu() {
        States().SetState(JourneyStop::School);
        ASSERT_EQ(State(), "SchoolState");
    }

    SchoolController& Controller() { return *static_cast<SchoolController*>(States().CurrentController()); }
    SchoolPage& Page() { return *Manager().uiManager->GetElement<SchoolPage>(); }

    // "Cat2" -> "States/School/Cats/Cat2".
    static std::string FigurePath(const std::string& name) {
        std::string animal = name.substr(0, name.size() - 1);
        return std::string(SCHOOL) + "/" + animal + "s/" + name;
    }
    Node& Figure(const std::string& name) { return Find(FigurePath(name)); }
    void TouchFigure(const std::string& name) { Tap(FigurePath(name)); }
    void PressAnimal(const std::string& button) { Tap(std::string(BUTTONS) + "/" + button); }

    // The names of the figures shown, sorted.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i) {
            std::string name = AstronautTypeName(AstronautType(i));
            if (Figure(name).ActiveSelf()) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace mj::testing
