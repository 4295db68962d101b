/*
 * Slides a panel of three animal buttons and reports their presses through one event. Init fills
 * _buttons, pairing each button with a type and a marker, and the marking methods then search that
 * list by animal rather than by exact type. A click only invokes OnSelectAstronaut; the ring moves
 * when MarkGroup is called. Show and ApplyButtons share SlideButtons, where a new slide replaces
 * one still running.
 */
#include "SchoolPage.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiTweens.h"

namespace mj {

namespace {

// The type values cycle dog, monkey, cat.
bool SchoolPageSameAnimal(AstronautType a, AstronautType b) {
    // Values 1 and 4 both leave 1, so they count as the same animal, while 1 and 2 do not.
    return int(a) % 3 == int(b) % 3;
}

}  // namespace

void SchoolPage::Init(Node& page) {
    _page = &page;
    _buttonsParent = &Require<RectTransform>(page, "SafeArea/AstronautTypeSelect");
    KeepInSafeArea(Require(page, "SafeArea"));
    _buttonsParent->anchoredPosition.x = BUTTONS_PARKED_X;
    Node& panel = *_buttonsParent->GetNode();
    // A repeated Init starts from an empty list, so no entry of an earlier page remains.
    _buttons.clear();
    _buttons.reserve(3);
    _catClick = AddButton(panel, "Cat", AstronautType::Cat1).onClick.Subscribe([this] {
        OnSelectAstronautClick(AstronautType::Cat1);
    });
    _dogClick = AddButton(panel, "Dog", AstronautType::Dog1).onClick.Subscribe([this] {
        OnSelectAstronautClick(AstronautType::Dog1);
    });
    _monkeyClick = AddButton(panel, "Monkey", AstronautType::Monkey1).onClick.Subscribe([this] {
        OnSelectAstronautClick(AstronautType::Monkey1);
    });
    // Works on the filled list, so it comes after the last AddButton.
    ClearMarks();
}

Button& SchoolPage::AddButton(Node& panel, const char* name, AstronautType type) {
    Node& node = Require(panel, name);
    Button& button = RequireComponent<Button>(node);
    _buttons.push_back({type, &button, &Require(node, "Marker")});
    return button;
}

const SchoolPage::AnimalButton* SchoolPage::ButtonOf(AstronautType type) const {
    for (const AnimalButton& b : _buttons)
        if (SchoolPageSameAnimal(b.type, type)) return &b;
    return nullptr;
}

void SchoolPage::MarkGroup(AstronautType type) {
    const AnimalButton* marked = ButtonOf(type);
    // ButtonOf returns an address inside _buttons, so comparing addresses finds the entry. Without
    // a match it is null, and every marker goes off.
    for (const AnimalButton& b : _buttons) b.marker->SetActive(&b == marked);
}

bool SchoolPage::IsMarked(AstronautType type) const {
    const AnimalButton* b = ButtonOf(type);
    return b && b->marker->ActiveSelf();
}

void SchoolPage::ClearMarks() {
    for (const AnimalButton& b : _buttons) b.marker->SetActive(false);
}

void SchoolPage::Hide() {
    ClearMarks();
    NamedPage::Hide();
}

// The page is shown at the opaque moment, so the buttons slide in while the overlay clears.
void SchoolPage::Show() {
    SlideButtons(BUTTONS_SHOWN_X);
    NamedPage::Show();
}

TweenHandle SchoolPage::ApplyButtons(bool value) {
    return SlideButtons(value ? BUTTONS_SHOWN_X : BUTTONS_PARKED_X);
}

TweenHandle SchoolPage::SlideButtons(float x) {
    return ReplaceTweens(*_buttonsParent->GetNode()).AnchorPosX(*_buttonsParent, x, BUTTONS_SLIDE_TIME);
}

void SchoolPage::OnSelectAstronautClick(AstronautType type) {
    OnSelectAstronaut.Invoke(type);
}

}  // namespace mj
