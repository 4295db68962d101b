/*
 * Imitates the three kinds of advertisement on top of LocalAdsProvider, which owns the delay, the
 * card and the banner strip. Each kind passes its work to a LocalPlacement and turns the callbacks
 * into its own events.
 */
#include "LocalAds.h"

#include "LocalAdsProvider.h"

namespace mj {

void LocalPlacement::Load(std::function<void()> onLoaded) {
    _provider.Schedule(LocalAdsProvider::LOAD_DELAY, _alive, [this, onLoaded = std::move(onLoaded)] {
        _loaded = true;
        onLoaded();
    });
}

bool LocalPlacement::ShowCard(std::function<void()> onClose) {
    if (!_loaded || _provider.IsCardShown()) return false;
    _loaded = false;
    // The provider calls back after the card has closed, when this placement may be gone; the weak
    // token lets the callback find out without touching this.
    std::weak_ptr<int> alive = _alive;
    _provider.ShowCard([alive, onClose = std::move(onClose)] {
        if (!alive.expired()) onClose();
    });
    return true;
}

void LocalInterstitial::Load(const AdRequest&) {
    _placement.Load([this] { onAdLoaded.Invoke(); });
}

void LocalInterstitial::Show() {
    // Checked here as well as in ShowCard, because onAdOpening is raised before the card goes up.
    if (!_placement.IsLoaded() || _placement.Provider().IsCardShown()) return;
    onAdOpening.Invoke();
    _placement.ShowCard([this] { onAdClosed.Invoke(); });
}

LocalBanner::~LocalBanner() {
    // The strip belongs to the provider, so a banner that never loaded leaves it as it is.
    if (_placement.IsLoaded()) _placement.Provider().SetBannerVisible(false);
}

void LocalBanner::Load(const AdRequest&) {
    _placement.Load([this] {
        _placement.Provider().SetBannerVisible(true);  // a loaded banner appears by itself
        onAdLoaded.Invoke();
    });
}

void LocalBanner::Show() {
    if (_placement.IsLoaded()) _placement.Provider().SetBannerVisible(true);
}

void LocalBanner::Hide() {
    _placement.Provider().SetBannerVisible(false);
}

void LocalRewarded::Load(const AdRequest&) {
    _placement.Load([this] { onAdLoaded.Invoke(); });
}

void LocalRewarded::Show() {
    if (!_placement.IsLoaded() || _placement.Provider().IsCardShown()) {
        onAdFailedToShow.Invoke();
        return;
    }
    onAdOpening.Invoke();
    _placement.ShowCard([this] {
        onUserEarnedReward.Invoke();
        onAdClosed.Invoke();
    });
}

}  // namespace mj
