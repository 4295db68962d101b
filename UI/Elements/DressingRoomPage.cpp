#include "DressingRoomPage.h"

#include "content/Require.h"
#include "core/Services.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"
#include "ui/UiTweens.h"

namespace mj {

void DressingRoomPage::Init(Node& page) {
    _page = &page;
    _progressBar = &Require<Image>(page, "ProgressBar/ProgressBarFill");
}

void DressingRoomPage::Hide() {
    // Ending the visit first stops a fill still running, which would refill the emptied bar.
    NamedPage::Hide();
    _progressBar->fillAmount = 0;
}

void DressingRoomPage::FillProgressBar(float distance, float maxDistance) {
    Platform().tweens->Kill(_progressBar->GetNode());
    UiTweens(*Platform().tweens, &Visit().Tweens())
        .Fill(*_progressBar, distance / maxDistance, BAR_FILL_TIME);
}

}  // namespace mj
