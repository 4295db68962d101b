#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

class Image;

// The dressing room's page: the home button (wired by the UI manager) and a bar that fills by one
// eighth for every suit piece put on.
class DressingRoomPage : public NamedPage {
  public:
    static constexpr float BAR_FILL_TIME = 0.5f;

    const char* PageName() const override { return "DressingRoomPage"; }
    void Init(Node& page) override;
    void Hide() override;

    void FillProgressBar(float distance, float maxDistance);
    Image& ProgressBarFill() const { return *_progressBar; }

  private:
    Image* _progressBar = nullptr;
};

}  // namespace mj
