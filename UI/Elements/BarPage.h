#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

class Image;

// A scene page with a progress bar "ProgressBar/ProgressBarFill": found when the page is built,
// emptied whenever the page is hidden, so a journey never starts with a full bar. Its buttons sit
// in its "SafeArea" child.
class BarPage : public NamedPage {
  public:
    void Init(Node& page) override;
    void Hide() override;

    Image& ProgressBarFill() const { return *_progressBar; }

  protected:
    // The bar shows distance / maxDistance at once.
    void SetFill(float distance, float maxDistance);
    // The bar glides there, replacing a glide still running.
    void GlideFill(float distance, float maxDistance, float seconds);

  private:
    Image* _progressBar = nullptr;
};

}  // namespace mj
