#pragma once

#include <memory>

#include "AdsService.h"

namespace mj {

class LocalAdsProvider;

// The three placements of the built-in service; each "loads" after the provider's delay.
class LocalInterstitial : public InterstitialAd {
  public:
    explicit LocalInterstitial(LocalAdsProvider& provider) : _provider(provider) {}
    void Load(const AdRequest&) override;
    bool IsLoaded() const override { return _loaded; }
    void Show() override;

  private:
    LocalAdsProvider& _provider;
    bool _loaded = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class LocalBanner : public BannerView {
  public:
    explicit LocalBanner(LocalAdsProvider& provider) : _provider(provider) {}
    ~LocalBanner() override;
    void Load(const AdRequest&) override;
    void Show() override;
    void Hide() override;

  private:
    LocalAdsProvider& _provider;
    bool _loaded = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class LocalRewarded : public RewardedAd {
  public:
    explicit LocalRewarded(LocalAdsProvider& provider) : _provider(provider) {}
    void Load(const AdRequest&) override;
    bool IsLoaded() const override { return _loaded; }
    void Show() override;

  private:
    LocalAdsProvider& _provider;
    bool _loaded = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace mj
