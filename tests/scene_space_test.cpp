#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Objects/SpacePool.h"
#include "UI/Elements/SpacePage.h"
#include "audio/AudioSource.h"
#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "physics/BoxCollider.h"
#include "scene_fixture.h"
#include "scenes/space/SpaceController.h"
#include "shell/HandHelper.h"
#include "shell/SoundManager.h"
#include "ui/Image.h"
#include "ui/Label.h"

using namespace mj;

namespace {

class Space : public mj::testing::SceneFixture<JourneyStop::Space, SpaceController, SpacePage> {
  protected:
    using C = SpaceController;
    static constexpr float SHIP_X = -6.145f;

    Node& Rocket() { return Controller().Rocket(); }
    // Out of the drifting things' way, and out of the band so no finger moves it.
    static constexpr float PARKED = 50;
    void Park() { Rocket().SetPosition({SHIP_X, PARKED, 0}); }
    Vec2 ScreenAt(float x, float y) {
        Vec3 p = engine->GetCamera().WorldToScreen({x, y, 0});
        return {p.x, p.y};
    }
    // A finger on empty sky beside the rocket, at the given world height.
    Vec2 Sky(float y) { return ScreenAt(2, y); }
    int Sfx(const char* name) { return Count({Ev("sfx"), Field("name", name)}); }
    int MoveHints() { return Count({Ev("hint"), Field("kind", "move")}); }
    // A rock of the test's own, on the rocket: the flight takes anything but a coin for an asteroid.
    Node& RockOnTheRocket() { return RockOn(Rocket()); }
    Node& RockOn(const Node& rocket) {
        Node& rock = engine->GetScene().Root().AddChild("Rock" + std::to_string(_rocks++));
        rock.tag = "Asteroid";
        rock.AddComponent<BoxCollider>().isTrigger = true;
        rock.SetPosition(rocket.Position());
        return rock;
    }
    // Steps until the flight has so many coins in the air.
    void StepUntilCoins(size_t coins) {
        for (int i = 0; i < 2000 && Controller().Coins().size() < coins; ++i) engine->Frame(STEP);
        ASSERT_GE(Controller().Coins().size(), coins);
    }
    // Puts the rocket on the newest coin, which then starts to overlap it; both far above the band,
    // where no asteroid flies.
    Node& MeetNewestCoin() {
        Node& coin = *Controller().Coins().back()->node;
        coin.SetPosition({coin.Position().x, PARKED, 0});
        Rocket().SetPosition(coin.Position());
        return coin;
    }
    std::string Counter() { return Page().CoinDisplay().text; }

  private:
    int _rocks = 0;
};

}  // namespace

// Spawning waits for the flight to start, keeps its two rhythms until 30 s, and stops there.
TEST_F(Space, AsteroidsAndCoinsComeOnTheirOwnRhythmUntilThirtySeconds) {
    Open();
    Park();
    float firstAsteroid = -1, firstCoin = -1;
    int asteroids = 0, coins = 0;
    const Asteroid* lastAsteroid = nullptr;
    const Coin* lastCoin = nullptr;
    while (Controller().Timer() < C::MAX_TIMER_VALUE) {
        engine->Frame(STEP);
        const auto& a = Controller().Asteroids();
        const auto& c = Controller().Coins();
        if (!a.empty() && a.back() != lastAsteroid) {
            lastAsteroid = a.back();
            ++asteroids;
            if (firstAsteroid < 0) firstAsteroid = Controller().Timer();
            EXPECT_LE(std::abs(a.back()->node->Position().y), C::BAND_HALF_HEIGHT);
        }
        if (!c.empty() && c.back() != lastCoin) {
            lastCoin = c.back();
            ++coins;
            if (firstCoin < 0) firstCoin = Controller().Timer();
        }
    }
    EXPECT_GT(firstAsteroid, GameController::ASTEROID_SPAWN_TIME);
    EXPECT_LT(firstAsteroid, GameController::ASTEROID_SPAWN_TIME + 0.1f);
    EXPECT_GT(firstCoin, C::COIN_SPAWN_TIME);
    EXPECT_LT(firstCoin, C::COIN_SPAWN_TIME + 0.1f);
    // A spawn every 2.5 s (2 s) plus the frame that spawns.
    EXPECT_NEAR(asteroids, 11, 1);
    EXPECT_NEAR(coins, 14, 1);

    size_t flying = Controller().Asteroids().size() + Controller().Coins().size();
    Step(2.5f);
    EXPECT_LE(Controller().Asteroids().size() + Controller().Coins().size(), flying)
        << "nothing new after 30 s";
}

// Each coin is one unit above or below the newest one still flying; the line turns only at the
// band's edges. Fourteen coins always reach an edge of an 11-unit band.
TEST_F(Space, CoinsMakeAZigZagLineThatTurnsAtTheBandsEdges) {
    Open();
    Park();
    std::vector<float> heights;
    const Coin* last = nullptr;
    while (Controller().Timer() < C::MAX_TIMER_VALUE) {
        engine->Frame(STEP);
        const auto& c = Controller().Coins();
        if (c.empty() || c.back() == last) continue;
        last = c.back();
        heights.push_back(last->node->Position().y);
    }
    ASSERT_GE(heights.size(), 12u);
    int turns = 0;
    for (size_t i = 1; i < heights.size(); ++i) {
        float step = heights[i] - heights[i - 1];
        EXPECT_NEAR(std::abs(step), C::COIN_SPAWN_Y_STEP, 1e-4f) << "coin " << i;
        EXPECT_LE(std::abs(heights[i]), C::BAND_HALF_HEIGHT + C::COIN_SPAWN_Y_STEP) << "coin " << i;
        if (i < 2) continue;
        bool turned = (step > 0) != (heights[i - 1] - heights[i - 2] > 0);
        bool atEdge = std::abs(heights[i - 1]) >= C::BAND_HALF_HEIGHT - 1e-4f;
        EXPECT_EQ(turned, atEdge) << "coin " << i << " after " << heights[i - 1];
        turns += turned ? 1 : 0;
    }
    EXPECT_GE(turns, 1);
}

// Before anything spawns: a press on empty sky does not steer, a drag does, at 15 units a second
// and only up or down; a finger beyond the band holds the rocket; a release is the last target.
TEST_F(Space, TheRocketFollowsTheFingerAtFifteenUnitsASecondInsideTheBand) {
    Open();
    EXPECT_FLOAT_EQ(Rocket().Position().y, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Rocket().Position().y, 0) << "no finger yet: the rocket holds its height";

    Press(Sky(4));
    Step(0.3f);
    EXPECT_FLOAT_EQ(Rocket().Position().y, 0) << "a press on empty sky is no target";

    Press(Sky(4), PointerEvent::Kind::Move);
    EXPECT_NEAR(Rocket().Position().y, C::SHIP_SPEED * STEP, 1e-4f);
    std::vector<float> path;
    for (int i = 0; i < 10; ++i) {
        engine->Frame(STEP);
        path.push_back(Rocket().Position().y);
    }
    for (size_t i = 1; i < path.size(); ++i) EXPECT_LE(path[i] - path[i - 1], C::SHIP_SPEED * STEP + 1e-4f);
    EXPECT_NEAR(Rocket().Position().y, 4, 1e-4f) << "it stops on the finger's height";
    EXPECT_FLOAT_EQ(Rocket().Position().x, SHIP_X) << "never sideways";

    Press(Sky(6.5f), PointerEvent::Kind::Move);
    Step(0.5f);
    EXPECT_NEAR(Rocket().Position().y, 4, 1e-4f) << "beyond the band the rocket waits";

    Press(Sky(-2), PointerEvent::Kind::Up);
    Step(0.5f);
    EXPECT_NEAR(Rocket().Position().y, -2, 1e-4f) << "the release is where the finger was last";
    Press(Sky(3));
    Press(Sky(3), PointerEvent::Kind::Up);
    Step(0.5f);
    EXPECT_NEAR(Rocket().Position().y, 3, 1e-4f) << "a tap's release steers too";
}

// One wobble at a time: a second hit within 0.4 s and a coin met meanwhile count for nothing;
// a coin met after the wobble is caught once, counted and handed back.
TEST_F(Space, AWobbleSerialisesHitsAndLosesTheCoinsMetMeanwhile) {
    Open();
    Park();
    StepUntilCoins(1);
    Node& first = RockOnTheRocket();
    engine->Frame(STEP);
    ASSERT_EQ(Sfx("RocketHit"), 1);
    EXPECT_TRUE(Controller().IsShipCollided());
    EXPECT_EQ(MoveHints(), 1) << "the hand shows which way to steer";
    engine->Frame(STEP);
    EXPECT_NE(Rocket().Rotation().z, 0) << "the rocket tilts";

    MeetNewestCoin();
    engine->Frame(STEP);
    Node& second = RockOnTheRocket();
    Step(0.2f);
    EXPECT_EQ(Sfx("RocketHit"), 1) << "a hit during the wobble is ignored";
    EXPECT_EQ(Sfx("DotBeep"), 0) << "a coin met during the wobble flies on";
    EXPECT_EQ(Counter(), "0");

    Step(0.2f);
    EXPECT_FALSE(Controller().IsShipCollided()) << "the wobble lasts 0.4 s";
    EXPECT_NEAR(Rocket().Rotation().z, 0, 1e-3f) << "and ends upright";

    // Back at the parking place without the rocks, then onto the coin again.
    first.SetActive(false);
    second.SetActive(false);
    Park();
    engine->Frame(STEP);
    size_t pooled = Manager().stateController->spacePool->PooledCoins();
    const Coin* caught = Controller().Coins().back();
    MeetNewestCoin();
    engine->Frame(STEP);
    EXPECT_EQ(Sfx("DotBeep"), 1);
    EXPECT_EQ(Counter(), "1");
    EXPECT_EQ(Manager().stateController->spacePool->PooledCoins(), pooled + 1);
    for (const Coin* c : Controller().Coins()) EXPECT_NE(c, caught) << "the coin left the flight";
    Step(0.5f);
    EXPECT_EQ(Counter(), "1") << "one coin counts once";
}

// The hint shows up or down by two units from the rocket after a hit, until the Moon starts moving.
TEST_F(Space, HitsHintUpOrDownUntilTheMoonComes) {
    Open();
    Park();
    std::set<float> offsets;
    for (int hit = 0; hit < 8; ++hit) {
        Manager().handHelper->HideHand();
        size_t before = trace.size();
        RockOnTheRocket();
        engine->Frame(STEP);
        for (size_t i = before; i < trace.size(); ++i) {
            auto line = nlohmann::json::parse(trace[i]);
            if (line.at("ev") != "hint") continue;
            EXPECT_EQ(line.at("kind"), "move");
            EXPECT_FLOAT_EQ(line.at("from")[1].get<float>(), Rocket().Position().y);
            EXPECT_FLOAT_EQ(line.at("to")[0].get<float>(), line.at("from")[0].get<float>());
            offsets.insert(line.at("to")[1].get<float>() - line.at("from")[1].get<float>());
        }
        Step(0.5f);
    }
    EXPECT_EQ(MoveHints(), 8);
    EXPECT_EQ(offsets, (std::set<float>{-2, 2})) << "both ways come up, two units each";

    while (Controller().Timer() < C::MAX_TIMER_VALUE) engine->Frame(STEP);
    ASSERT_FALSE(Controller().IsHelperEnabled());
    Manager().handHelper->HideHand();
    RockOnTheRocket();
    engine->Frame(STEP);
    EXPECT_EQ(Sfx("RocketHit"), 9) << "a hit still wobbles";
    EXPECT_EQ(MoveHints(), 8) << "but shows no hint once the Moon moves";
}

// The bar is the flight time over 30 s; the counter starts at 0 on every visit.
TEST_F(Space, TheBarFollowsTheFlightAndTheCounterStartsAtZeroEachVisit) {
    Open();
    EXPECT_EQ(Counter(), "0");
    Step(7.5f);
    EXPECT_FLOAT_EQ(Page().ProgressBarFill().fillAmount, Controller().Timer() / C::MAX_TIMER_VALUE);
    EXPECT_NEAR(Controller().Timer(), 7.5f, 2 * STEP);
    Park();
    StepUntilCoins(1);
    MeetNewestCoin();
    engine->Frame(STEP);
    ASSERT_EQ(Counter(), "1");

    PressHome();
    Step(SWITCH);
    EXPECT_EQ(Page().ProgressBarFill().fillAmount, 0) << "leaving empties the bar";
    EnterFromMenu();
    if (Find("AdsOverlay/Interstitial").ActiveSelf()) CloseAd();
    Step(SWITCH);
    EXPECT_EQ(Counter(), "0");
    EXPECT_LT(Page().ProgressBarFill().fillAmount, 0.01f);
}

// At 30 s the bar is full, the Moon glides from beyond the corner to its place in 2 s, and the
// landing starts 1 s after it arrives; all that flew is handed back to the pool once.
TEST_F(Space, TheMoonGlidesInAndTheLandingFollowsASecondLater) {
    Open();
    Park();
    Vec3 waiting = Controller().Moon().Position();
    Vec3 place = Controller().DefaultMoonPosition();
    Vec3 corner = engine->GetCamera().ScreenToWorld({1024, 768, 0});
    EXPECT_NEAR(place.x, corner.x - 1, 1e-3f);
    EXPECT_NEAR(place.y, corner.y - 1, 1e-3f);
    Rect moon = Controller().Moon().GetComponent<SpriteRenderer>()->WorldBounds();
    EXPECT_FALSE(moon.Overlaps(engine->GetCamera().VisibleWorld())) << "the Moon waits off screen";

    while (Controller().Timer() < C::MAX_TIMER_VALUE) engine->Frame(STEP);
    EXPECT_FLOAT_EQ(Page().ProgressBarFill().fillAmount, 1);
    EXPECT_TRUE(Controller().IsTimerLocked()) << "no idle hints on arrival";
    EXPECT_NEAR(Distance(Controller().Moon().Position(), waiting), 0, 0.2f);
    Step(1);
    Vec3 halfway = (waiting + place) * 0.5f;
    EXPECT_NEAR(Distance(Controller().Moon().Position(), halfway), 0, 0.2f) << "linear";
    Step(1);
    EXPECT_NEAR(Distance(Controller().Moon().Position(), place), 0, 1e-3f);

    SpacePool& pool = *Manager().stateController->spacePool;
    size_t flying = Controller().Asteroids().size() + Controller().Coins().size();
    size_t pooled = pool.PooledAsteroids() + pool.PooledCoins();
    ASSERT_GT(flying, 0u);
    Step(0.9f);
    EXPECT_EQ(State(), "SpaceState");
    Step(0.2f);
    EXPECT_EQ(State(), "PlanetState");
    if (Find("AdsOverlay/Interstitial").ActiveSelf()) CloseAd();
    Step(SWITCH);
    EXPECT_EQ(pool.PooledAsteroids() + pool.PooledCoins(), pooled + flying);
    std::set<const Asteroid*> asteroids(pool.poolAsteroid.begin(), pool.poolAsteroid.end());
    std::set<const Coin*> coins(pool.poolCoin.begin(), pool.poolCoin.end());
    EXPECT_EQ(asteroids.size(), pool.PooledAsteroids()) << "no asteroid handed back twice";
    EXPECT_EQ(coins.size(), pool.PooledCoins()) << "no coin handed back twice";
}

// Left with the home button in flight or on arrival: everything goes back to the pool once and
// the landing never starts.
class SpaceLeftEarly : public Space, public ::testing::WithParamInterface<float> {};

TEST_P(SpaceLeftEarly, HandsEverythingBackAndNeverLands) {
    Open();
    Park();
    Step(GetParam());
    SpacePool& pool = *Manager().stateController->spacePool;
    size_t flying = Controller().Asteroids().size() + Controller().Coins().size();
    size_t pooled = pool.PooledAsteroids() + pool.PooledCoins();
    PressHome();
    Step(SWITCH);
    ASSERT_EQ(State(), "MainMenuState");
    EXPECT_EQ(pool.PooledAsteroids() + pool.PooledCoins() - pooled, flying) << "all that flew";
    std::set<const Asteroid*> asteroids(pool.poolAsteroid.begin(), pool.poolAsteroid.end());
    std::set<const Coin*> coins(pool.poolCoin.begin(), pool.poolCoin.end());
    EXPECT_EQ(asteroids.size() + coins.size(), pool.PooledAsteroids() + pool.PooledCoins()) << "once each";
    Step(5);
    EXPECT_EQ(State(), "MainMenuState") << "a flight left early never lands";
    EXPECT_EQ(Count({Ev("state"), Field("name", "PlanetState")}), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, SpaceLeftEarly, ::testing::Values(1.0f, 12.0f, 29.5f, 31.0f, 32.5f),
                         [](const auto& caseInfo) {
                             return "At" + std::to_string(int(caseInfo.param * 10)) + "Tenths";
                         });

// The rocket's loop plays at half volume in flight; leaving for a scene with no loop of its own
// leaves the channel silent and at full volume.
TEST_F(Space, LeavingStopsTheEngineLoopAndRestoresItsVolume) {
    Open();
    AudioSource& reserve = *Manager().soundManager->reservSfxChannel;
    EXPECT_TRUE(reserve.IsPlaying());
    EXPECT_FLOAT_EQ(reserve.volume, 0.5f);
    Step(3);
    States().SetState(JourneyStop::Gym);
    Step(SWITCH);
    EXPECT_FALSE(reserve.IsPlaying());
    EXPECT_FLOAT_EQ(reserve.volume, 1);
}

// Home, then a hit while the flight fades out: no hint points into the scene being left, and a hint
// that still started then is gone when the menu comes in.
TEST_F(Space, AfterHomeAHitShowsNoHintAndNoHintReachesTheMenu) {
    Open();
    Park();
    Step(1);
    Manager().handHelper->HideHand();
    int hints = MoveHints();
    Node& rocket = Rocket();
    PressHome();
    engine->Frame(STEP);
    RockOn(rocket);
    engine->Frame(STEP);
    EXPECT_EQ(Sfx("RocketHit"), 1) << "the hit itself still happens";
    EXPECT_EQ(MoveHints(), hints);
    Manager().handHelper->MoveHelp(rocket.Position(), rocket.Position() + Vec3{0, 2, 0});
    int menuPages = Count({Ev("page"), Field("name", "MainPage")});
    for (int i = 0; i < 100 && Count({Ev("page"), Field("name", "MainPage")}) == menuPages; ++i)
        engine->Frame(STEP);
    ASSERT_EQ(State(), "MainMenuState");
    EXPECT_FALSE(Find("Hand").ActiveSelf()) << "a hint over the menu as it fades in";
    Step(SWITCH);
    EXPECT_FALSE(Find("Hand").ActiveSelf()) << "a hint over the menu";
}
