// Advertising for young children is asked for with nothing that could name or profile the child: each
// request is its placement's fixed unit and an empty request, and nothing about ads is kept or told.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/AdsManager.h"
#include "game_fixture.h"
#include "param_name.h"
#include "shell/GameManager.h"

using namespace mj;

// A request type with any member could carry an id, keywords or targeting.
static_assert(std::is_empty_v<AdRequest>, "an ad request carries nothing about the child");

namespace {

// What the manager asked of the service: each placement created, by kind and unit, and its loads.
struct Asked {
    std::string kind;
    std::string unitId;
    int loads = 0;
};

// A service whose placements note each load, and load or close when the test says so.
struct RecordingService : AdsService {
    std::deque<Asked> asked;  // the placements point into it
    std::function<void()> init;

    // The interstitial and the rewarded ad: loaded when the test says so.
    template <class Ad>
    struct FullScreen : Ad {
        Asked* asked;
        bool loaded = false;
        void Load(const AdRequest&) override { ++asked->loads; }
        bool IsLoaded() const override { return loaded; }
        void Show() override {}
    };
    using Interstitial = FullScreen<InterstitialAd>;
    using Rewarded = FullScreen<RewardedAd>;
    struct Banner : BannerView {
        Asked* asked;
        void Load(const AdRequest&) override { ++asked->loads; }
        void Show() override {}
        void Hide() override {}
    };

    Interstitial* interstitial = nullptr;
    Banner* banner = nullptr;
    Rewarded* rewarded = nullptr;

    template <class Placement>
    std::unique_ptr<Placement> Note(const char* kind, const std::string& unitId, Placement*& latest) {
        asked.push_back({kind, unitId});
        auto placement = std::make_unique<Placement>();
        placement->asked = &asked.back();
        latest = placement.get();
        return placement;
    }

    void Initialize(std::function<void()> onComplete) override { init = std::move(onComplete); }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        return Note("interstitial", unitId, interstitial);
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId) override {
        return Note("banner", unitId, banner);
    }
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override {
        return Note("rewarded", unitId, rewarded);
    }
    void Update(float) override {}
};

const std::map<std::string, std::string> BUILD_UNITS = {{"banner", MJ_AD_UNIT_BANNER},
                                                        {"interstitial", MJ_AD_UNIT_INTERSTITIAL},
                                                        {"rewarded", MJ_AD_UNIT_REWARDED}};

// Each way the game comes to ask for ads again.
struct AdFlow {
    const char* name;
    std::function<void(AdsManager&, RecordingService&)> play;
};
void PrintTo(const AdFlow& flow, std::ostream* os) {
    *os << flow.name;
}

const AdFlow FLOWS[] = {
    {"InterstitialShownAndClosed",
     [](AdsManager& manager, RecordingService& service) {
         service.interstitial->loaded = true;
         manager.ShowInterstitialAd();
         service.interstitial->onAdClosed.Invoke();
     }},
    {"BannerClosed", [](AdsManager&, RecordingService& service) { service.banner->onAdClosed.Invoke(); }},
    {"RewardedEarnedAndClosed",
     [](AdsManager& manager, RecordingService& service) {
         service.rewarded->loaded = true;
         manager.ShowRewardedVideo([] {});
         service.rewarded->onUserEarnedReward.Invoke();
         service.rewarded->onAdClosed.Invoke();
     }},
    {"RewardedAskedBeforeLoaded",
     [](AdsManager& manager, RecordingService&) {
         manager.IsRewardedLoaded();
         manager.ShowRewardedVideo([] {});
     }},
};

class AdRequestsIn : public ::testing::TestWithParam<AdFlow> {};

}  // namespace

// Whatever the flow, each placement is created for its build's unit, unchanged by anything of the
// run, and each load is one fresh request.
TEST_P(AdRequestsIn, UseOnlyTheBuildsUnitAndAFreshEmptyRequest) {
    RecordingService service;
    AdsManager manager(&service);
    ASSERT_TRUE(service.init);
    service.init();
    GetParam().play(manager, service);

    ASSERT_GT(service.asked.size(), BUILD_UNITS.size()) << "the flow asked again";
    for (const Asked& a : service.asked) {
        EXPECT_EQ(a.unitId, BUILD_UNITS.at(a.kind)) << a.kind;
        EXPECT_EQ(a.loads, 1) << a.kind << " " << a.unitId;
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, AdRequestsIn, ::testing::ValuesIn(FLOWS), mj::testing::PrintedName());

// A unit is a name, not a query: nothing can be appended to it as keys or values.
TEST(AdUnits, AreBareNamesWithNoKeysOrValues) {
    for (const auto& [kind, unit] : BUILD_UNITS) {
        EXPECT_FALSE(unit.empty()) << kind;
        EXPECT_EQ(unit.find_first_of("?&=#; \t"), std::string::npos) << kind << ": " << unit;
    }
}

namespace {

class LocalAdFlow : public mj::testing::GameFixture {
  protected:
    // The keys the game's preferences file holds; none when there is no file.
    std::vector<std::string> KeptKeys() {
        std::ifstream in(PreferencesStore(data.Dir()).FilePath());
        std::vector<std::string> keys;
        if (!in) return keys;
        const nlohmann::json kept = nlohmann::json::parse(in);
        for (const auto& item : kept.items()) keys.push_back(item.key());
        return keys;
    }
};

}  // namespace

// The built-in provider's whole flow, shown and closed: the game keeps nothing but the profile, and
// the trace tells only each ad's kind and step.
TEST_F(LocalAdFlow, KeepsNoIdentifierAndTracesOnlyKindAndStep) {
    Start();
    if (!engine->Ads()) GTEST_SKIP() << "a build without advertising";
    Step(2.5f);
    Manager().adsManager->ShowInterstitialAd();
    Step(0.5f);
    ASSERT_TRUE(Active("AdsOverlay/Interstitial")) << "the card is up";
    CloseAd();
    Step(2.5f);

    for (const std::string& key : KeptKeys()) EXPECT_EQ(key, "PlayerData");
    std::vector<std::string> steps;
    for (const std::string& line : trace) {
        auto record = nlohmann::json::parse(line);
        if (record["ev"] != "ad") continue;
        steps.push_back(record.value("action", ""));
        std::vector<std::string> fields;
        for (const auto& item : record.items()) fields.push_back(item.key());
        EXPECT_EQ(fields, (std::vector<std::string>{"action", "ev", "kind", "t"})) << line;
    }
    EXPECT_NE(std::find(steps.begin(), steps.end(), "show"), steps.end()) << "the show was traced";
    EXPECT_NE(std::find(steps.begin(), steps.end(), "closed"), steps.end()) << "the close was traced";
}
