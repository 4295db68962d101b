#include "BarPage.h"

#include "UI/FillFraction.h"
#include "content/Require.h"
#include "core/Services.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"
#include "ui/UiTweens.h"

namespace mj {

void BarPage::Init(Node& page) {
    NamedPage::Init(page);
    _progressBar = &Require<Image>(page, "ProgressBar/ProgressBarFill");
    KeepInSafeArea(Require(page, "SafeArea"));
}

void BarPage::Hide() {
    // Ending the visit first stops a glide still running, which would refill the emptied bar.
    NamedPage::Hide();
    _progressBar->fillAmount = 0;
}

void BarPage::SetFill(float distance, float maxDistance) {
    _progressBar->fillAmount = FillFraction(distance, maxDistance);
}

void BarPage::GlideFill(float distance, float maxDistance, float seconds) {
    ReplaceTweens(*_progressBar->GetNode()).Fill(*_progressBar, FillFraction(distance, maxDistance), seconds);
}

}  // namespace mj
