#include "LocalAds.h"

#include "LocalAdsProvider.h"

namespace mj {

void LocalInterstitial::Load(const AdRequest&) {
    _provider.Schedule(LocalAdsProvider::LOAD_DELAY, _alive, [this] {
        _loaded = true;
        onAdLoaded.Invoke();
    });
}

void LocalInterstitial::Show() {
    if (!_loaded || _provider.IsCardShown()) return;
    _loaded = false;
    onAdOpening.Invoke();
    std::weak_ptr<int> alive = _alive;
    _provider.ShowCard([this, alive] {
        if (!alive.expired()) onAdClosed.Invoke();
    });
}

LocalBanner::~LocalBanner() {
    if (_loaded) _provider.SetBannerVisible(false);
}

void LocalBanner::Load(const AdRequest&) {
    _provider.Schedule(LocalAdsProvider::LOAD_DELAY, _alive, [this] {
        _loaded = true;
        _provider.SetBannerVisible(true);  // a loaded banner appears by itself
        onAdLoaded.Invoke();
    });
}

void LocalBanner::Show() {
    if (_loaded) _provider.SetBannerVisible(true);
}

void LocalBanner::Hide() {
    _provider.SetBannerVisible(false);
}

void LocalRewarded::Load(const AdRequest&) {
    _provider.Schedule(LocalAdsProvider::LOAD_DELAY, _alive, [this] {
        _loaded = true;
        onAdLoaded.Invoke();
    });
}

void LocalRewarded::Show() {
    if (!_loaded || _provider.IsCardShown()) {
        onAdFailedToShow.Invoke();
        return;
    }
    _loaded = false;
    onAdOpening.Invoke();
    std::weak_ptr<int> alive = _alive;
    _provider.ShowCard([this, alive] {
        if (alive.expired()) return;
        onUserEarnedReward.Invoke();
        onAdClosed.Invoke();
    });
}

}  // namespace mj
