/*
 * Takes three kinds of ad through one cycle: create, load, subscribe, and request again once the
 * ad is closed. The constructor starts the service, and its answer triggers the first request of
 * each kind. A request replaces both the ad held and its subscriptions, so there is one current ad
 * per kind. The show methods check that this ad exists, because the pointers are null until the
 * service has answered.
 */
#include "AdsManager.h"

#include <cstdio>

#include "core/Services.h"
#include "runtime/Trace.h"

namespace mj {

namespace {

void Log(const char* message) {
    std::fprintf(stderr, "[info] AdsManager: %s\n", message);
}

void TraceAd(const char* kind, const char* action) {
    // Tracing is optional: without a trace object no record is built.
    if (Trace* t = Platform().trace) t->Emit(TraceRecord("ad").Add("kind", kind).Add("action", action));
}

}  // namespace

AdsManager::AdsManager(AdsService* service)
    : bannerAdId(MJ_AD_UNIT_BANNER),
      interstitialAdId(MJ_AD_UNIT_INTERSTITIAL),
      rewardedAdId(MJ_AD_UNIT_REWARDED),
      _service(service) {
    // Members are initialised before this body runs, so Init can already hand out _self.
    Init();
}

AdsManager::~AdsManager() {
    // Some handlers capture this, so they are dropped while the ads they listen to still exist.
    _interstitialEvents.clear();
    _bannerEvents.clear();
    _rewardedEvents.clear();
}

void AdsManager::Init() {
    if (!_service) return;
    // The service may answer after this manager is gone (a game torn down early).
    std::weak_ptr<AdsManager*> self = _self;
    // The manager is the sole lasting owner of _self, so the weak copy expires with it and lock
    // then returns null.
    _service->Initialize([self] {
        if (auto alive = self.lock()) (*alive)->OnInitComplete();
    });
}

void AdsManager::OnInitComplete() {
    RequestInterstitialAd();
    RequestBannerAd();
    RequestRewardedAd();
}

void AdsManager::RequestInterstitialAd() {
    // Subscriptions to the old ad go first, as the assignment below destroys that ad.
    _interstitialEvents.clear();
    _interstitialAd = _service->CreateInterstitial(interstitialAdId);
    _interstitialAd->Load(AdRequestBuild());
    TraceAd("interstitial", "request");
    _interstitialEvents.push_back(
        _interstitialAd->onAdLoaded.Subscribe([] { TraceAd("interstitial", "loaded"); }));
    _interstitialEvents.push_back(_interstitialAd->onAdOpening.Subscribe([] {}));
    _interstitialEvents.push_back(_interstitialAd->onAdClosed.Subscribe([this] { HandleOnAdClosed(); }));
}

void AdsManager::HandleOnAdClosed() {
    TraceAd("interstitial", "closed");
    _interstitialEvents.clear();
    RequestInterstitialAd();
}

void AdsManager::RequestBannerAd() {
    _bannerEvents.clear();
    _bannerAd = _service->CreateBanner(bannerAdId);
    _bannerAd->Load(AdRequestBuild());
    TraceAd("banner", "request");
    _bannerEvents.push_back(_bannerAd->onAdLoaded.Subscribe([] { TraceAd("banner", "loaded"); }));
    _bannerEvents.push_back(_bannerAd->onAdOpening.Subscribe([] {}));
    _bannerEvents.push_back(_bannerAd->onAdClosed.Subscribe([this] { HandleOnAdBannerClosed(); }));
}

void AdsManager::HandleOnAdBannerClosed() {
    TraceAd("banner", "closed");
    _bannerEvents.clear();
    RequestBannerAd();
}

void AdsManager::RequestRewardedAd() {
    Log("RequestRewardedAd");
    _rewardedEvents.clear();
    _rewardedAd = _service->CreateRewarded(rewardedAdId);
    _rewardedAd->Load(AdRequestBuild());
    TraceAd("rewarded", "request");
    RewardedAd& ad = *_rewardedAd;
    _rewardedEvents.push_back(ad.onUserEarnedReward.Subscribe([this] { HandleUserEarnedReward(); }));
    _rewardedEvents.push_back(ad.onAdClosed.Subscribe([this] { HandleOnRewardedAdClosed(); }));
    _rewardedEvents.push_back(ad.onAdFailedToLoad.Subscribe([] { Log("HandleRewardedOnAdFailedToLoad"); }));
    _rewardedEvents.push_back(ad.onAdFailedToShow.Subscribe([] { Log("HandleRewardedOnAdFailedToShow"); }));
    _rewardedEvents.push_back(ad.onAdLoaded.Subscribe([] {
        Log("HandleRewardedOnAdLoaded");
        TraceAd("rewarded", "loaded");
    }));
    _rewardedEvents.push_back(ad.onAdOpening.Subscribe([] { Log("HandleRewardedOnAdOpening"); }));
    _rewardedEvents.push_back(ad.onPaidEvent.Subscribe([] { Log("HandleRewardedOnPaidEvent"); }));
}

void AdsManager::HandleUserEarnedReward() {
    // Runs the action stored by the latest ShowRewardedVideo call. An empty one is skipped, since
    // calling it would throw.
    if (_rewardedAction) _rewardedAction();
}

void AdsManager::HandleOnRewardedAdClosed() {
    Log("HandleOnRewardedAdClosed");
    TraceAd("rewarded", "closed");
    RequestRewardedAd();
}

void AdsManager::ShowInterstitialAd() {
    // An ad that is not loaded is passed over without a new request.
    if (!_interstitialAd || !_interstitialAd->IsLoaded()) return;
    TraceAd("interstitial", "show");
    _interstitialAd->Show();
}

void AdsManager::ShowBanner() {
    if (!_bannerAd) return;
    TraceAd("banner", "show");
    _bannerAd->Show();
}

void AdsManager::HideBanner() {
    if (_bannerAd) _bannerAd->Hide();
}

bool AdsManager::IsRewardedLoaded() {
    if (!_rewardedAd) return false;
    if (_rewardedAd->IsLoaded()) return true;
    // Asking has an effect here: the ad that is not loaded is replaced by a fresh request, and
    // this call still answers false.
    RequestRewardedAd();
    return false;
}

void AdsManager::ShowRewardedVideo(std::function<void()> rewardedAction) {
    // Stored before the check, so it replaces the earlier action even when no ad can be shown.
    _rewardedAction = std::move(rewardedAction);
    if (_rewardedAd && _rewardedAd->IsLoaded()) {
        Log("ShowRewardedVideo - is Loaded");
        TraceAd("rewarded", "show");
        _rewardedAd->Show();
        return;
    }
    Log("ShowRewardedVideo - is Not Available");
    // The request uses _service unchecked, hence the test. The new ad is not shown on arrival; the
    // caller has to ask again.
    if (_service) RequestRewardedAd();
}

}  // namespace mj
