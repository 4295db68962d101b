/*
 * Checks how AdsManager requests, shows and replaces its ads, using a fake service in place of a
 * real one. The fake keeps the manager's completion callback and a pointer to each full-screen ad
 * it creates, so a test decides when the service is ready, when an ad counts as loaded and when it
 * closes or rewards. The number of ads created shows how often the manager asked again. Two tests
 * stand outside the fixture: one has no service, the other a manager that is already destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsManager.h"

using namespace mj;

namespace {

// A service whose ads load only when the test says so.
struct FakeService : AdsService {
    struct Interstitial : InterstitialAd {
        bool loaded = false;
        int shows = 0;
        void Load(const AdRequest&) override {}
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
    };
    struct Banner : BannerView {
        void Load(const AdRequest&) override {}
        void Show() override {}
        void Hide() override {}
    };
    struct Rewarded : RewardedAd {
        bool loaded = false;
        int shows = 0;
        void Load(const AdRequest&) override {}
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
    };

    // Held instead of called, so a test can look at the state before the service is ready, or
    // answer very late.
    std::function<void()> init;
    // Ownership leaves with the returned unique_ptr, so these pointers are only for watching. Once
    // an ad has been replaced its entry may dangle; the tests then use the newer one, while the
    // size still counts every creation.
    std::vector<Interstitial*> interstitials;
    std::vector<Rewarded*> rewarded;
    int banners = 0;

    void Initialize(std::function<void()> onComplete) override { init = std::move(onComplete); }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
        auto ad = std::make_unique<Interstitial>();
        interstitials.push_back(ad.get());
        return ad;
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string&) override {
        ++banners;
        return std::make_unique<Banner>();
    }
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string&) override {
        auto ad = std::make_unique<Rewarded>();
        rewarded.push_back(ad.get());
        return ad;
    }
    void Update(float) override {}
};

class Ads : public ::testing::Test {
  protected:
    void SetUp() override {
        manager = std::make_unique<AdsManager>(&service);
        // An assertion that ends the set-up, because calling an empty std::function below would
        // throw.
        ASSERT_TRUE(service.init) << "initialises at once";
        EXPECT_TRUE(service.interstitials.empty()) << "nothing is requested before the service is ready";
        service.init();
    }
    // Declared before the manager, so it is destroyed after it and the manager's pointer to it
    // stays valid throughout.
    FakeService service;
    std::unique_ptr<AdsManager> manager;
};

}  // namespace

TEST_F(Ads, InitialisingRequestsOneOfEachPlacement) {
    EXPECT_EQ(service.interstitials.size(), 1u);
    EXPECT_EQ(service.banners, 1);
    EXPECT_EQ(service.rewarded.size(), 1u);
    EXPECT_FALSE(manager->bannerAdId.empty());
}

TEST_F(Ads, InterstitialShowsOnlyWhenLoadedAndIsReplacedAfterClosing) {
    manager->ShowInterstitialAd();
    EXPECT_EQ(service.interstitials[0]->shows, 0) << "not loaded: no retry, no queue";
    service.interstitials[0]->loaded = true;
    manager->ShowInterstitialAd();
    EXPECT_EQ(service.interstitials[0]->shows, 1);
    // The close is what triggers the replacement; from here on the test works with index 1.
    service.interstitials[0]->onAdClosed.Invoke();
    ASSERT_EQ(service.interstitials.size(), 2u) << "a new interstitial for the next time";
    service.interstitials[1]->loaded = true;
    manager->ShowInterstitialAd();
    EXPECT_EQ(service.interstitials[1]->shows, 1);
    service.interstitials[1]->onAdClosed.Invoke();
    EXPECT_EQ(service.interstitials.size(), 3u) << "the new one has its own subscriptions";
}

TEST_F(Ads, RewardedNotLoadedIsRequestedAgainAndNeverRewards) {
    bool rewarded = false;
    manager->ShowRewardedVideo([&] { rewarded = true; });
    // One ad from initialising plus one for the failed show makes two; the failed query below asks
    // again and makes three.
    EXPECT_EQ(service.rewarded.size(), 2u);
    EXPECT_FALSE(manager->IsRewardedLoaded());
    EXPECT_EQ(service.rewarded.size(), 3u);
    service.rewarded.back()->loaded = true;
    // A loaded ad answers yes without a new request, so the ad shown next is still the third one.
    EXPECT_TRUE(manager->IsRewardedLoaded());
    manager->ShowRewardedVideo([&] { rewarded = true; });
    EXPECT_EQ(service.rewarded.back()->shows, 1);
    service.rewarded.back()->onUserEarnedReward.Invoke();
    // The reward arrives with the earned event, before the ad closes; the close then brings the
    // fourth request.
    EXPECT_TRUE(rewarded);
    service.rewarded.back()->onAdClosed.Invoke();
    EXPECT_EQ(service.rewarded.size(), 4u);
}

TEST(AdsWithoutService, DoesNothing) {
    AdsManager manager(nullptr);
    manager.ShowInterstitialAd();
    manager.ShowBanner();
    EXPECT_FALSE(manager.IsRewardedLoaded());
    // The callback fails the test if it is ever run: without a service no reward may be granted.
    manager.ShowRewardedVideo([] { FAIL(); });
}

TEST(AdsLifetime, AServiceAnsweringAfterTheManagerIsGoneReachesNobody) {
    FakeService service;
    auto manager = std::make_unique<AdsManager>(&service);
    manager.reset();
    // The service still holds the callback after the manager is destroyed, so calling it must
    // neither touch the manager nor create ads.
    service.init();
    EXPECT_TRUE(service.interstitials.empty());
}
