/*
 * Lets the autoplay bot take the game from menu to menu, once with advertising and once without,
 * and then counts events in the trace. With advertising, all three kinds must be requested and
 * loaded, and interstitials must follow the journey table. Without it, there must be no ad event
 * and no overlay node.
 */
#include <gtest/gtest.h>

#include <string>

#include "bot/AutoplayBot.h"
#include "game/JourneyTable.h"
#include "game_fixture.h"
#include "param_name.h"

using namespace mj;

namespace {

// One whole journey, menu to menu, in the game with advertising and in the ad-free one.
struct AdsCase {
    const char* name;
    bool ads;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of AdsCase.
void PrintTo(const AdsCase& c, std::ostream* out) {
    *out << c.name;
}

class AdvertisingJourney : public mj::testing::GameFixture, public ::testing::WithParamInterface<AdsCase> {
  protected:
    static constexpr float MOST_SECONDS = 900;

    void PlayOneJourney() {
        ads = GetParam().ads;
        Start();
        AutoplayBot bot(*engine, 5, 0, false);
        // The bot acts before the engine's frame in each step. The loop ends once the journey
        // number leaves 0, or after 900 s of game time.
        for (int frame = 0; frame < int(MOST_SECONDS / STEP) && bot.JourneyNumber() == 0; ++frame) {
            bot.Step(STEP);
            engine->Frame(STEP);
        }
        ASSERT_EQ(bot.JourneyNumber(), 1) << "back in the menu in time";
    }
    int Ads(const char* kind, const char* action) {
        return Count({Ev("ad"), Field("kind", kind), Field("action", action)});
    }
};

}  // namespace

TEST_P(AdvertisingJourney, GoesAllTheWayWithTheAdvertisingOfItsBuild) {
    PlayOneJourney();
    EXPECT_EQ(Count({Ev("state"), Field("name", "PlanetState")}), 1) << "the journey went all the way";
    if (!GetParam().ads) {
        EXPECT_EQ(Count({Ev("ad")}), 0) << "the ad-free game requests and shows nothing";
        EXPECT_FALSE(engine->GetScene().Root().Find("AdsOverlay")) << "nothing is drawn for advertising";
        return;
    }
    for (const char* kind : {"interstitial", "banner", "rewarded"}) {
        EXPECT_GE(Ads(kind, "request"), 1) << kind;
        EXPECT_GE(Ads(kind, "loaded"), 1) << kind;
    }
    // Every second counted start brings the interstitial, which the child closes.
    int counted = 0;
    // Counted from the table, so the expectation follows changes to it. The division rounds down:
    // five counted starts give two interstitials.
    for (const JourneyStep& step : Journey()) counted += step.countsStart ? 1 : 0;
    EXPECT_EQ(Ads("interstitial", "show"), counted / 2);
    EXPECT_EQ(Ads("interstitial", "closed"), counted / 2);
}

INSTANTIATE_TEST_SUITE_P(EachBuild, AdvertisingJourney,
                         ::testing::Values(AdsCase{"WithAdvertising", true}, AdsCase{"AdFree", false}),
                         mj::testing::PrintedName());
