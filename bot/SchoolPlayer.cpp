#include "SchoolPlayer.h"

#include "JourneyPlan.h"
#include "core/Node.h"
#include "core/Random.h"
#include "runtime/Engine.h"

namespace mj {

namespace {

constexpr const char* SCHOOL = "States/School";
constexpr const char* BUTTONS = "UI/SchoolPage/SafeArea/AstronautTypeSelect/";
constexpr const char* ANIMALS[] = {"Cat", "Dog", "Monkey"};
constexpr const char* GROUPS[] = {"Cats", "Dogs", "Monkeys"};

// The button of an astronaut's animal, in ANIMALS.
int AnimalOf(AstronautType type) {
    std::string name = AstronautTypeName(type);
    for (int i = 0; i < 3; ++i)
        if (name.rfind(ANIMALS[i], 0) == 0) return i;
    return 0;
}

}  // namespace

std::vector<PointerEvent> SchoolPlayer::NextGesture(int journey) {
    if (Chosen()) return {};
    AstronautType wanted = JourneyAstronaut(journey);
    if (_buttonsLeft < 0) _buttonsLeft = _random.Range(0.0f, 1.0f) < SECOND_BUTTON_CHANCE ? 2 : 1;
    if (_buttonsLeft > 0) {
        // A first of two presses may go anywhere; the last one shows the wanted animal.
        int animal = --_buttonsLeft > 0 ? _random.Range(0, 3) : AnimalOf(wanted);
        return TapAt(std::string(BUTTONS) + ANIMALS[animal]);
    }
    std::vector<Node*> shown = ShownFigures();
    if (shown.empty()) return {};
    _buttonsLeft = -1;  // a tap that misses starts over with the buttons
    for (Node* figure : shown)
        if (figure->name == AstronautTypeName(wanted)) return TapAt(figure->Path());
    return TapAt(shown[size_t(_random.Range(0, int(shown.size())))]->Path());
}

std::vector<PointerEvent> SchoolPlayer::TapAt(const std::string& path) const {
    auto at = _engine.NodeScreenPosition(path);
    if (!at) return {};
    return {{PointerEvent::Kind::Down, *at}, {PointerEvent::Kind::Up, *at}};
}

std::vector<Node*> SchoolPlayer::ShownFigures() const {
    std::vector<Node*> shown;
    Node* school = _engine.GetScene().Root().Find(SCHOOL);
    if (!school || !school->ActiveInHierarchy()) return shown;
    for (const char* group : GROUPS)
        if (Node* figures = school->Find(group))
            for (const auto& figure : figures->Children())
                if (figure->ActiveSelf()) shown.push_back(figure.get());
    return shown;
}

// Once a figure is chosen every figure has grown or shrunk.
bool SchoolPlayer::Chosen() const {
    for (Node* figure : ShownFigures())
        if (figure->LocalScale().x != 1) return true;
    return false;
}

}  // namespace mj
