#pragma once

#include "UI/Elements/NamedPage.h"

namespace mj {

class Image;
class Label;

// The flight's page: a progress bar for the time flown and a counter of the coins caught.
class SpacePage : public NamedPage {
  public:
    const char* PageName() const override { return "SpacePage"; }
    void Init(Node& page) override;
    void Show() override;
    void Hide() override;

    void FillProgressBar(float distance, float maxDistance);
    void AddCoin();

    Image& ProgressBarFill() const { return *_progressBar; }
    Label& CoinDisplay() const { return *_coinDisplay; }

  private:
    void UpdateCoinCounter();

    Image* _progressBar = nullptr;
    Label* _coinDisplay = nullptr;
    int _coinCounter = 0;
};

}  // namespace mj
