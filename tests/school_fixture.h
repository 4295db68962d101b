/*
 * Gives school tests short names for the scene's nodes: a figure's name is turned into its path,
 * which is then looked up or tapped. Shown() reads back which figures are active, so a test can
 * press something and compare lists.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UI/BaseUIManager.h"
#include "UI/Elements/SchoolPage.h"
#include "scene_fixture.h"
#include "scenes/school/SchoolController.h"
#include "scenes/school/SchoolState.h"
#include "shell/AstronautType.h"

namespace mj::testing {

// The real school over the real content, opened directly or entered from the menu.
class SchoolFixture : public SceneFixture<JourneyStop::School, SchoolController, SchoolPage> {
  protected:
    static constexpr const char* SCHOOL = "States/School";
    static constexpr const char* BUTTONS = "UI/SchoolPage/SafeArea/AstronautTypeSelect";
    static constexpr const char* HOME = "UI/SchoolPage/SafeArea/HomeButton";

    // "Cat2" -> "States/School/Cats/Cat2".
    static std::string FigurePath(const std::string& name) {
        // Drops exactly one character, so a name must end in a single digit.
        std::string animal = name.substr(0, name.size() - 1);
        return std::string(SCHOOL) + "/" + animal + "s/" + name;
    }
    Node& Figure(const std::string& name) { return Find(FigurePath(name)); }
    void TouchFigure(const std::string& name) { Tap(FigurePath(name)); }
    void PressAnimal(const std::string& button) { Tap(std::string(BUTTONS) + "/" + button); }

    // The names of the figures shown, sorted.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        // Relies on the enum running from 0 without gaps, and on every type having a figure in the
        // scene.
        for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i) {
            std::string name = AstronautTypeName(AstronautType(i));
            if (Figure(name).ActiveSelf()) names.push_back(name);
        }
        // Sorting frees the expected lists from the enum's order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace mj::testing
