#pragma once

#include <functional>
#include <memory>

#include "AdsService.h"

namespace mj {

class LocalAdsProvider;

// What the local placements share: each "loads" after the provider's delay, and callbacks
// scheduled for a placement that is gone by then are dropped.
class LocalPlacement {
  public:
    explicit LocalPlacement(LocalAdsProvider& provider) : _provider(provider) {}
    void Load(std::function<void()> onLoaded);
    // Shows the full-screen card once per load; false when it is not loaded or a card is up.
    bool ShowCard(std::function<void()> onClose);
    bool IsLoaded() const { return _loaded; }
    LocalAdsProvider& Provider() const { return _provider; }

  private:
    LocalAdsProvider& _provider;
    bool _loaded = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class LocalInterstitial : public InterstitialAd {
  public:
    explicit LocalInterstitial(LocalAdsProvider& provider) : _placement(provider) {}
    void Load(const AdRequest&) override;
    bool IsLoaded() const override { return _placement.IsLoaded(); }
    void Show() override;

  private:
    LocalPlacement _placement;
};

class LocalBanner : public BannerView {
  public:
    explicit LocalBanner(LocalAdsProvider& provider) : _placement(provider) {}
    ~LocalBanner() override;
    void Load(const AdRequest&) override;
    void Show() override;
    void Hide() override;

  private:
    LocalPlacement _placement;
};

class LocalRewarded : public RewardedAd {
  public:
    explicit LocalRewarded(LocalAdsProvider& provider) : _placement(provider) {}
    void Load(const AdRequest&) override;
    bool IsLoaded() const override { return _placement.IsLoaded(); }
    void Show() override;

  private:
    LocalPlacement _placement;
};

}  // namespace mj
