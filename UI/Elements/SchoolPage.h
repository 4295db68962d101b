#pragma once

#include <functional>
#include <vector>

#include "UI/Elements/NamedPage.h"
#include "core/Event.h"
#include "shell/AstronautType.h"
#include "tween/TweenHandle.h"

namespace mj {

class Button;
class RectTransform;

// The school's page: a panel of three animal buttons that slides in from the side while the
// scene fades in; each button asks the school to show that animal's astronauts.
class SchoolPage : public NamedPage {
  public:
    static constexpr float BUTTONS_PARKED_X = 400.0f;
    static constexpr float BUTTONS_SHOWN_X = -100.0f;
    static constexpr float BUTTONS_SLIDE_TIME = 1.0f;

    const char* PageName() const override { return "SchoolPage"; }
    void Init(Node& page) override;
    void Show() override;
    // Hiding clears the marks, so the next visit starts with none.
    void Hide() override;

    // An animal button pressed: the school listens while it is being visited.
    Event<AstronautType> OnSelectAstronaut;
    // Slides the panel in (true) or away (false); the slide is returned so its end can be awaited.
    TweenHandle ApplyButtons(bool value);
    // Rings the button of the animal shown (any variant of it) and no other.
    void MarkGroup(AstronautType type);
    // Whether the button of that animal is ringed.
    bool IsMarked(AstronautType type) const;

    RectTransform& ButtonsParent() const { return *_buttonsParent; }

  private:
    void OnSelectAstronautClick(AstronautType type);
    TweenHandle SlideButtons(float x);

    struct AnimalButton {
        AstronautType type;
        Button* button;
        Node* marker;
    };
    Button& AddButton(Node& panel, const char* name, AstronautType type);
    const AnimalButton* ButtonOf(AstronautType type) const;
    void ClearMarks();

    RectTransform* _buttonsParent = nullptr;
    std::vector<AnimalButton> _buttons;
    Subscription _catClick, _dogClick, _monkeyClick;
};

}  // namespace mj
