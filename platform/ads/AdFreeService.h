#pragma once

#include "AdsService.h"

namespace mj {

// The advertising service of the ad-free game: there is nothing to initialise, so the manager never
// requests an advertisement; a placement asked for anyway never loads and shows nothing.
class AdFreeService : public AdsService {
  public:
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    void Update(float) override {}
};

}  // namespace mj
