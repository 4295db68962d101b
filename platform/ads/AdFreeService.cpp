#include "AdFreeService.h"

namespace mj {

namespace {

class NoInterstitial : public InterstitialAd {
  public:
    void Load(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

class NoBanner : public BannerView {
  public:
    void Load(const AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
};

// A rewarded ad that can not be shown says so, as a real service does, so a caller never waits.
class NoRewarded : public RewardedAd {
  public:
    void Load(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override { onAdFailedToShow.Invoke(); }
};

}  // namespace

// The completion never comes: the manager keeps no advertisement and every counted start goes on.
void AdFreeService::Initialize(std::function<void()>) {}

std::unique_ptr<InterstitialAd> AdFreeService::CreateInterstitial(const std::string&) {
    return std::make_unique<NoInterstitial>();
}

std::unique_ptr<BannerView> AdFreeService::CreateBanner(const std::string&) {
    return std::make_unique<NoBanner>();
}

std::unique_ptr<RewardedAd> AdFreeService::CreateRewarded(const std::string&) {
    return std::make_unique<NoRewarded>();
}

}  // namespace mj
