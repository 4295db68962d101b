#include "SpacePage.h"

#include <string>

#include "UI/FillFraction.h"
#include "content/Require.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace mj {

void SpacePage::Init(Node& page) {
    _page = &page;
    _progressBar = &Require<Image>(page, "ProgressBar/ProgressBarFill");
    _coinDisplay = &Require<Label>(page, "CoinCounter/Counter");
}

void SpacePage::Show() {
    NamedPage::Show();
    _coinCounter = 0;
    UpdateCoinCounter();
}

void SpacePage::Hide() {
    NamedPage::Hide();
    _progressBar->fillAmount = 0;
}

void SpacePage::FillProgressBar(float distance, float maxDistance) {
    _progressBar->fillAmount = FillFraction(distance, maxDistance);
}

void SpacePage::AddCoin() {
    ++_coinCounter;
    UpdateCoinCounter();
}

void SpacePage::UpdateCoinCounter() {
    _coinDisplay->text = std::to_string(_coinCounter);
}

}  // namespace mj
