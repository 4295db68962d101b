/*
 * Counts coins for one visit: Show starts again from zero, AddCoin raises the count, and both
 * rewrite the label so that it matches the number.
 */
#include "SpacePage.h"

#include <string>

#include "content/Require.h"
#include "ui/Label.h"

namespace mj {

void SpacePage::Init(Node& page) {
    BarPage::Init(page);
    _coinDisplay = &Require<Label>(page, "CoinCounter/Counter");
}

void SpacePage::Show() {
    NamedPage::Show();
    _coinCounter = 0;
    UpdateCoinCounter();
}

void SpacePage::AddCoin() {
    ++_coinCounter;
    UpdateCoinCounter();
}

void SpacePage::UpdateCoinCounter() {
    _coinDisplay->text = std::to_string(_coinCounter);
}

}  // namespace mj
