/*
 * Connects the carousel's input to a name plate and moves a progress bar between its parked and
 * shown positions. Init looks up the widgets and subscribes the arrows and the select button to
 * the scroll snapper, whose change event then drives the ship name. The fill and the slide both go
 * through ReplaceTweens, but on separate nodes, so one does not stop the other. Init has to run
 * before the other methods, which use its pointers unchecked.
 */
#include "EngineeringPage.h"

#include "UI/FillFraction.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "shell/ShipType.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/UiTweens.h"

namespace mj {

void EngineeringPage::Init(Node& page) {
    _page = &page;
    _safeArea = std::make_unique<SafeArea>(Require(page, "SafeArea"));
    _progressBar = &Require<Image>(page, "SafeArea/ProgressBar/ProgressBarFill");
    _rectProgressBar = &Require<RectTransform>(page, "SafeArea/ProgressBar");
    _rectProgressBar->anchoredPosition.y = BAR_PARKED_Y;

    Node& input = Require(page, "SafeArea/ScrollInput");
    _scrollSnapping = std::make_unique<ScrollSnapping>(input);
    _shipNameUpdate =
        _scrollSnapping->OnChangeElement.Subscribe([this](int index) { UpdateShipName(index); });
    _nextElement = &Require<Button>(input, "Right");
    _nextClick = _nextElement->onClick.Subscribe([this] { _scrollSnapping->NextElement(); });
    _previousElement = &Require<Button>(input, "Left");
    _previousClick = _previousElement->onClick.Subscribe([this] { _scrollSnapping->PreviousElement(); });
    _selectElement = &Require<Button>(input, "Select");
    _selectClick = _selectElement->onClick.Subscribe([this] { _scrollSnapping->SelectElement(); });
    _shipName = &Require<Label>(input, "Table/ShipName");
}

void EngineeringPage::Update() {
    if (_page->ActiveSelf()) _safeArea->CheckOnChangeScreenOrientation();
}

void EngineeringPage::Show() {
    // The plate goes back to index 0 on each visit, without waiting for a change event from the
    // carousel.
    UpdateShipName(0);
    NamedPage::Show();
}

void EngineeringPage::Hide() {
    // Also stops a fill still running, which would refill the bar of the next visit.
    NamedPage::Hide();
    _progressBar->fillAmount = 0;
    // Started after the base class has ended the visit; placed earlier, the slide would be stopped
    // with the visit's other tweens.
    SlideProgressBar(BAR_PARKED_Y);
}

void EngineeringPage::FillProgressBar(float distance, float maxDistance) {
    ReplaceTweens(*_progressBar->GetNode())
        .Fill(*_progressBar, FillFraction(distance, maxDistance), BAR_FILL_TIME);
}

void EngineeringPage::ApplyProgressBar(bool value) {
    SlideProgressBar(value ? BAR_SHOWN_Y : BAR_PARKED_Y);
}

void EngineeringPage::SlideProgressBar(float y) {
    ReplaceTweens(*_rectProgressBar->GetNode()).AnchorPosY(*_rectProgressBar, y, BAR_SLIDE_TIME);
}

void EngineeringPage::UpdateShipName(int index) {
    // The index is cast directly, so the carousel's order has to match the values of ShipType.
    _shipName->text = ShipTypeName(ShipType(index));
}

}  // namespace mj
