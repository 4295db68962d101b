#pragma once

#include "UI/Elements/BarPage.h"

namespace mj {

class Label;

// The flight's page: a progress bar for the time flown and a counter of the coins caught.
class SpacePage : public BarPage {
  public:
    const char* PageName() const override { return "SpacePage"; }
    void Init(Node& page) override;
    void Show() override;

    void FillProgressBar(float distance, float maxDistance) { SetFill(distance, maxDistance); }
    void AddCoin();

    Label& CoinDisplay() const { return *_coinDisplay; }

  private:
    void UpdateCoinCounter();

    Label* _coinDisplay = nullptr;
    int _coinCounter = 0;
};

}  // namespace mj
