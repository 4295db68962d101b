/*
 * Checks the main menu scene and the pool that lends out asteroids and coins. The menu tests run
 * the real scene, stepping time and tapping buttons, and read positions, sound channels and the
 * trace. The pool tests call a pool of their own directly, so the borrowing and returning is in
 * the test's hands. The two meet when the menu is left: its drifting asteroids must go back to the
 * scene's pool, each a single time.
 */
#include "game_fixture.h"

#include <cmath>
#include <map>
#include <set>

#include "Objects/SpacePool.h"
#include "audio/AudioSource.h"
#include "core/Camera.h"
#include "scenes/main_menu/MainMenuController.h"
#include "shell/SoundManager.h"

using namespace mj;

namespace {

class MainMenu : public mj::testing::GameFixture {
  protected:
    // Valid only while the menu is the current state, since the cast is unchecked; read what is
    // needed before tapping play.
    MainMenuController& Menu() { return *static_cast<MainMenuController*>(States().CurrentController()); }
};

// Builds a pool separate from the one in States(), so asteroids launched by the running menu
// cannot change the counts. Start has to come first, because the prefabs and the parent node are
// taken from the running game.
class Pool : public mj::testing::GameFixture {
  protected:
    void SetUp() override {
        Start();
        pool = std::make_unique<SpacePool>(Manager().contentHolder.asteroids, Manager().contentHolder.coin);
        pool->ChangeSpaceParent(&Find("States/Space"));
    }
    std::unique_ptr<SpacePool> pool;
};

}  // namespace

TEST_F(MainMenu, AsteroidsComeEveryTwoAndAHalfSecondsAtSpeedTwoOrThree) {
    Start();
    Step(2.45f);
    EXPECT_TRUE(Menu().Asteroids().empty()) << "nothing in the first 2.5 s";
    Step(0.2f);
    ASSERT_EQ(Menu().Asteroids().size(), 1u);
    Step(2.4f);
    EXPECT_EQ(Menu().Asteroids().size(), 1u);
    Step(0.2f);
    EXPECT_EQ(Menu().Asteroids().size(), 2u);

    // Speeds are kept in hundredths, so small float errors vanish in rounding and a set can
    // compare them. Forty seconds at one asteroid per 2.5 s gives about 16, enough for both speeds
    // to turn up.
    std::set<int> speeds;
    for (int second = 0; second < 40; ++second) {
        std::map<Node*, float> before;
        for (Asteroid* a : Menu().Asteroids()) before[a->node] = a->node->Position().x;
        Step(1);
        for (Asteroid* a : Menu().Asteroids()) {
            auto it = before.find(a->node);
            // Leaves out asteroids that appeared during this second, which have no earlier
            // position, and those at the left end, which may have covered less than a full
            // second's way.
            if (it == before.end() || a->node->Position().x <= -19.99f) continue;
            // They drift left, so the earlier x is the larger: from 5 to 2 in one second gives 3,
            // stored as 300.
            float speed = it->second - a->node->Position().x;
            speeds.insert(int(std::lround(speed * 100)));
        }
    }
    EXPECT_EQ(speeds, (std::set<int>{200, 300})) << "only whole speeds 2 and 3";
}

TEST_F(MainMenu, LeavingHandsEveryAsteroidBackOnce) {
    Start();
    Step(9);
    // Both counts are taken before leaving, as the expected pool size afterwards is their sum.
    size_t drifting = Menu().Asteroids().size();
    ASSERT_GE(drifting, 2u);
    SpacePool& pool = *States().spacePool;
    size_t pooled = pool.PooledAsteroids();
    Tap("UI/MainPage/SaveArea/PlayButton");
    Step(1.25f);
    EXPECT_EQ(pool.PooledAsteroids(), pooled + drifting);
    for (Asteroid* a : pool.poolAsteroid) EXPECT_FALSE(a->node->ActiveSelf());
    // A drift tween left alive would reach its end in this time and could return its asteroid
    // again.
    Step(30);  // their drift tweens would have ended by now
    EXPECT_EQ(pool.PooledAsteroids(), pooled + drifting) << "none is handed back a second time";
    // A set drops repeats, so equal sizes mean no asteroid sits in the pool twice.
    std::set<Asteroid*> unique(pool.poolAsteroid.begin(), pool.poolAsteroid.end());
    EXPECT_EQ(unique.size(), pool.poolAsteroid.size());
}

TEST_F(MainMenu, CruisesAndPlaysItsEngineQuietly) {
    Start();
    Step(1.3f);
    SoundManager& sound = *Manager().soundManager;
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "RocketEngine1"), Field("channel", "reserve")}), 1);
    EXPECT_FLOAT_EQ(sound.reservSfxChannel->volume, 0.3f);
    Vec3 before = Find("States/MainMenu/Ship").Position();
    Step(1);
    EXPECT_NE(Find("States/MainMenu/Ship").Position(), before) << "the rocket cruises";
    EXPECT_LT(Find("States/MainMenu/Ship/Fire1").LocalScale().x, 1.0f) << "the flames flicker";
    Tap("UI/MainPage/SaveArea/PlayButton");
    Step(1.25f);
    EXPECT_FALSE(sound.reservSfxChannel->IsPlaying());
    // The channel outlives the menu, so a volume left at 0.3 would carry over to whatever plays on
    // it next.
    EXPECT_FLOAT_EQ(sound.reservSfxChannel->volume, 1);
}

TEST_F(MainMenu, MoonAndEarthSitInOppositeCornersAndGrowWithWiderScreens) {
    struct Case {
        int w, h;
    } cases[] = {{1024, 768}, {1920, 1080}, {2400, 1080}};
    for (auto& c : cases) {
        // Each size gets a fresh engine, so this tests the layout made at start; resizing a
        // running game has its own test below.
        engine.reset();
        Start(c.w, c.h);
        Camera& cam = engine->GetCamera();
        Vec3 moon = cam.WorldToScreen(Find("States/MainMenu/Moon").Position());
        Vec3 earth = cam.WorldToScreen(Find("States/MainMenu/Earth").Position());
        EXPECT_NEAR(moon.x, c.w, 0.5) << c.w;
        EXPECT_NEAR(moon.y, c.h, 0.5) << c.w;
        EXPECT_NEAR(earth.x, 0, 0.5) << c.w;
        EXPECT_NEAR(earth.y, 0, 0.5) << c.w;
        // The scale is the aspect ratio itself: 1024 by 768 gives about 1.33, and 2400 by 1080
        // about 2.22.
        EXPECT_FLOAT_EQ(Find("States/MainMenu/Moon").LocalScale().x, float(c.w) / float(c.h));
    }
}

TEST_F(Pool, HandsOutAsteroidsOfTheAskedTypeFirstInFirstOut) {
    Asteroid* small1 = pool->GetAsteroid(AsteroidType::Small);
    Asteroid* small2 = pool->GetAsteroid(AsteroidType::Small);
    pool->ReturnAsteroid(small1);
    pool->ReturnAsteroid(small2);
    // Two smalls are waiting, yet a large is asked for, so the pool has to make a new one and
    // leave both where they are.
    Asteroid* large = pool->GetAsteroid(AsteroidType::Large);
    EXPECT_NE(large, small1);
    EXPECT_EQ(large->asteroidType, AsteroidType::Large);
    EXPECT_EQ(pool->PooledAsteroids(), 2u) << "smalls are never handed out for a large";
    EXPECT_EQ(pool->GetAsteroid(AsteroidType::Small), small1);
    EXPECT_EQ(pool->GetAsteroid(AsteroidType::Small), small2);
    EXPECT_EQ(large->node->Parent(), &Find("States/Space"));
    // Returning null must add nothing: both smalls are out again, so the count stays at zero.
    pool->ReturnAsteroid(nullptr);
    EXPECT_EQ(pool->PooledAsteroids(), 0u);
}

TEST_F(Pool, HandsOutCoinsLastInFirstOutAndNewCoinsAtTheTop) {
    Coin* a = pool->GetCoin();
    Coin* b = pool->GetCoin();
    EXPECT_EQ(a->node->Parent(), &engine->GetScene().Root()) << "a brand-new coin stays at the top level";
    EXPECT_EQ(a->node->tag, "Coin");
    pool->ReturnCoin(a);
    pool->ReturnCoin(b);
    EXPECT_FALSE(a->node->ActiveSelf());
    // The coin returned last comes out first, the reverse of the asteroids' order.
    EXPECT_EQ(pool->GetCoin(), b);
    Coin* again = pool->GetCoin();
    EXPECT_EQ(again, a);
    // A reused coin is placed under the space parent, while a brand-new one stays at the root.
    EXPECT_EQ(again->node->Parent(), &Find("States/Space"));
    pool->ReturnCoin(nullptr);
    EXPECT_EQ(pool->PooledCoins(), 0u);
}

TEST_F(MainMenu, AWindowResizeRefitsTheCameraAndTheBackground) {
    Start(1024, 768);
    Node& background = Find("States/MainMenu/Background");
    EXPECT_FLOAT_EQ(engine->GetCamera().orthographicSize, 7.68f);
    EXPECT_FLOAT_EQ(background.LocalScale().x, 1);
    // No frame is stepped between this and the checks, so the refit has to happen within the call
    // itself.
    engine->Resize(1920, 1080);
    EXPECT_FLOAT_EQ(engine->GetCamera().orthographicSize, 8.66f);
    EXPECT_FLOAT_EQ(background.LocalScale().x, 1.54f);
    EXPECT_FLOAT_EQ(background.Position().y, 2.58f);
    Vec3 moon = engine->GetCamera().WorldToScreen(Find("States/MainMenu/Moon").Position());
    EXPECT_NEAR(moon.x, 1920, 0.5);
    EXPECT_NEAR(moon.y, 1080, 0.5);
}

// Started with effects off, the menu never gave the engine its clip; switching effects on brings it.
TEST_F(MainMenu, SwitchingEffectsOnStartsTheEngineWhateverTheStart) {
    // The saved settings passed here turn effects off before the menu first opens, which a tap on
    // the button later could not reproduce.
    Start(
        1024, 768,
        R"({"isSFXEnabled":false,"isMusicEnabled":true,"astronautType":0,"shipType":0,"moonColor":0,"playerColor":0})");
    Step(2.5f);
    SoundManager& sound = *Manager().soundManager;
    EXPECT_FALSE(sound.reservSfxChannel->IsPlaying());
    Tap("UI/MainPage/SaveArea/SFXButton");
    EXPECT_TRUE(sound.reservSfxChannel->IsPlaying());
    EXPECT_TRUE(sound.reservSfxChannel->loop);
    EXPECT_FLOAT_EQ(sound.reservSfxChannel->volume, 0.3f);
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "RocketEngine1"), Field("channel", "reserve")}), 1);
    Tap("UI/MainPage/SaveArea/SFXButton");
    EXPECT_FALSE(sound.reservSfxChannel->IsPlaying());
    Tap("UI/MainPage/SaveArea/SFXButton");
    EXPECT_TRUE(sound.reservSfxChannel->IsPlaying()) << "and again, from the clip it now holds";
    // Still one record after the second switch on: the channel resumes the clip it holds and no
    // new sound is requested.
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "RocketEngine1"), Field("channel", "reserve")}), 1);
}
