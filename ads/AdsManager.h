#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsService.h"
#include "core/Event.h"

namespace mj {

// The game's only contact with the advertising service: keeps one interstitial, banner and rewarded
// ad loaded and shows the interstitial when asked. Without a service it does nothing.
class AdsManager {
  public:
    std::string bannerAdId;
    std::string interstitialAdId;
    std::string rewardedAdId;

    explicit AdsManager(AdsService* service);
    ~AdsManager();

    void ShowInterstitialAd();
    void ShowBanner();
    void HideBanner();
    bool IsRewardedLoaded();
    void ShowRewardedVideo(std::function<void()> rewardedAction);

    InterstitialAd* CurrentInterstitial() const { return _interstitialAd.get(); }
    RewardedAd* CurrentRewarded() const { return _rewardedAd.get(); }

  private:
    void Init();
    AdRequest AdRequestBuild() const { return AdRequest{}; }
    void OnInitComplete();
    void RequestInterstitialAd();
    void RequestBannerAd();
    void RequestRewardedAd();
    void HandleOnAdClosed();
    void HandleOnAdBannerClosed();
    void HandleUserEarnedReward();
    void HandleOnRewardedAdClosed();

    AdsService* _service;
    std::unique_ptr<InterstitialAd> _interstitialAd;
    std::unique_ptr<RewardedAd> _rewardedAd;
    std::unique_ptr<BannerView> _bannerAd;
    std::function<void()> _rewardedAction;
    std::vector<Subscription> _interstitialEvents, _bannerEvents, _rewardedEvents;
    std::shared_ptr<AdsManager*> _self = std::make_shared<AdsManager*>(this);
};

}  // namespace mj
