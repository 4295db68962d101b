#pragma once

#include "UI/Elements/BarPage.h"

namespace mj {

// The gym's page: the home button (wired by the UI manager) and the bar of the distance run.
class GymPage : public BarPage {
  public:
    const char* PageName() const override { return "GymPage"; }
    void FillProgressBar(float distance, float maxDistance) { SetFill(distance, maxDistance); }
};

}  // namespace mj
