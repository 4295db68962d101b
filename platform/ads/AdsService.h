#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"

namespace mj {

// A request for an advertisement. It carries no targeting, keywords or identifiers: the players are
// young children.
struct AdRequest {};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    Event<> onAdLoaded, onAdOpening, onAdClosed;
};

// A banner of the standard size anchored at the bottom-left corner; it appears once loaded.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    Event<> onAdLoaded, onAdOpening, onAdClosed;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    Event<> onUserEarnedReward, onAdClosed, onAdFailedToLoad, onAdFailedToShow, onAdLoaded, onAdOpening,
        onPaidEvent;
};

// The platform's advertising service. Every callback and event arrives on the main loop.
class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    // Called once per frame on the main loop with real (unscaled) seconds.
    virtual void Update(float realSeconds) = 0;
};

}  // namespace mj
