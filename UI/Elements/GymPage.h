#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

class Image;

// The gym's page: the home button (wired by the UI manager) and the bar of the distance run.
class GymPage : public NamedPage {
  public:
    const char* PageName() const override { return "GymPage"; }
    void Init(Node& page) override;
    void Hide() override;

    // The bar shows distance / maxDistance at once.
    void FillProgressBar(float distance, float maxDistance);
    Image& ProgressBarFill() const { return *_progressBar; }

  private:
    Image* _progressBar = nullptr;
};

}  // namespace mj
