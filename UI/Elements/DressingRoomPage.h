#pragma once

#include "UI/Elements/BarPage.h"

namespace mj {

// The dressing room's page: the home button (wired by the UI manager) and a bar that fills by one
// eighth for every suit piece put on.
class DressingRoomPage : public BarPage {
  public:
    static constexpr float BAR_FILL_TIME = 0.5f;

    const char* PageName() const override { return "DressingRoomPage"; }
    void FillProgressBar(float distance, float maxDistance) {
        GlideFill(distance, maxDistance, BAR_FILL_TIME);
    }
};

}  // namespace mj
