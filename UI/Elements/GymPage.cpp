#include "GymPage.h"

#include "content/Require.h"
#include "ui/Image.h"

namespace mj {

void GymPage::Init(Node& page) {
    _page = &page;
    _progressBar = &Require<Image>(page, "ProgressBar/ProgressBarFill");
}

// Hiding is repeated on every switch; it also leaves the next visit an empty bar.
void GymPage::Hide() {
    NamedPage::Hide();
    _progressBar->fillAmount = 0;
}

void GymPage::FillProgressBar(float distance, float maxDistance) {
    _progressBar->fillAmount = distance / maxDistance;
}

}  // namespace mj
