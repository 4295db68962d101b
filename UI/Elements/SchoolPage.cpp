#include "SchoolPage.h"

#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiTweens.h"

namespace mj {

void SchoolPage::Init(Node& page) {
    _page = &page;
    _buttonsParent = &Require<RectTransform>(page, "SafeArea/AstronautTypeSelect");
    KeepInSafeArea(Require(page, "SafeArea"));
    _buttonsParent->anchoredPosition.x = BUTTONS_PARKED_X;
    Node& panel = *_buttonsParent->GetNode();
    _cat = &Require<Button>(panel, "Cat");
    _catClick = _cat->onClick.Subscribe([this] { OnSelectAstronautClick(AstronautType::Cat1); });
    _dog = &Require<Button>(panel, "Dog");
    _dogClick = _dog->onClick.Subscribe([this] { OnSelectAstronautClick(AstronautType::Dog1); });
    _monkey = &Require<Button>(panel, "Monkey");
    _monkeyClick = _monkey->onClick.Subscribe([this] { OnSelectAstronautClick(AstronautType::Monkey1); });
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
