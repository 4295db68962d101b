#pragma once

#include <memory>

#include "UI/Elements/NamedPage.h"
#include "UI/SafeArea.h"
#include "carousel/ScrollSnapping.h"
#include "core/Event.h"

namespace mj {

class Button;
class Image;
class Label;
class RectTransform;

// The hangar's page: the rocket carousel's input with its arrows, select button and name plate,
// and the assembly progress bar that slides in once a rocket is chosen.
class EngineeringPage : public NamedPage {
  public:
    static constexpr float BAR_PARKED_Y = 125.0f;
    static constexpr float BAR_SHOWN_Y = -25.0f;
    static constexpr float BAR_SLIDE_TIME = 1.0f;
    static constexpr float BAR_FILL_TIME = 0.5f;

    const char* PageName() const override { return "EngineeringPage"; }
    void Init(Node& page) override;
    void Show() override;
    void Hide() override;
    void Update() override;

    ScrollSnapping& scrollSnapping() const { return *_scrollSnapping; }
    void FillProgressBar(float distance, float maxDistance);
    void ApplyProgressBar(bool value);

    Image& ProgressBarFill() const { return *_progressBar; }
    RectTransform& ProgressBarRect() const { return *_rectProgressBar; }
    Label& ShipName() const { return *_shipName; }

  private:
    void UpdateShipName(int index);
    void SlideProgressBar(float y);

    RectTransform* _rectProgressBar = nullptr;
    Image* _progressBar = nullptr;
    std::unique_ptr<ScrollSnapping> _scrollSnapping;
    Button* _nextElement = nullptr;
    Button* _previousElement = nullptr;
    Button* _selectElement = nullptr;
    Label* _shipName = nullptr;
    std::unique_ptr<SafeArea> _safeArea;
    Subscription _shipNameUpdate, _nextClick, _previousClick, _selectClick;
};

}  // namespace mj
