/*
 * Checks the rules of the two sound-effect channels, then the timing of the hand that hints at a
 * move. The hint tests put a small scene of their own into the running game; it asks for a click
 * hint each time its idle time runs out and counts the requests. Time moves only through Step, so
 * the tests stop just before and just after a limit. A touch and the end of a hint both start the
 * idle count again.
 */
#include "game_fixture.h"

#include "UI/Elements/SchoolPage.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "shell/GameController.h"
#include "shell/HandHelper.h"
#include "shell/IState.h"
#include "shell/SoundManager.h"

using namespace mj;

namespace {

class Sound : public mj::testing::GameFixture {
  protected:
    void SetUp() override { Start(); }
    SoundManager& S() { return *Manager().soundManager; }
};

// A scene that asks for a tap hint whenever it is idle.
const JourneyStep HINTING{JourneyStop::School,
                          "HintingState",
                          "HintingController",
                          "School",
                          "SchoolPage",
                          false,
                          nullptr,
                          nullptr};

class HintingController : public GameController {
  public:
    explicit HintingController(const JourneyStep& step) : GameController(step) {}
    int asked = 0;

  protected:
    // Counts before asking, so the number tells how often the idle time ran out, even if the hand
    // is busy and drops the request.
    void IdleHelper() override {
        ++asked;
        GameManager::Instance->handHelper->ClickHelp({1, 2, 0});
    }
};

class HintingState : public StateOf<HintingController, SchoolPage> {
  public:
    HintingState() : StateOf(HINTING) {}
};

class Hints : public mj::testing::GameFixture {
  protected:
    void SetUp() override {
        Start();
        Step(2.5f);
        auto state = std::make_unique<HintingState>();
        // Taken before the state is moved away, since the local pointer is empty afterwards. The
        // game then owns the scene, and this pointer is good only while the scene lives.
        scene = static_cast<HintingController*>(state->GetController());
        States().SetState(std::move(state));
        Step(2.45f);  // both fades; the timer is unlocked now
    }
    HandHelper& Hand() { return *Manager().handHelper; }
    Node& HandNode() { return Find("Hand"); }
    HintingController* scene = nullptr;
};

}  // namespace

TEST_F(Sound, SpeedIsClampedAndGatedOnTheEffectsSwitch) {
    // Requests are held between 0.5 and 1.5, and both ends are allowed. The last row leaves the
    // pitch at 0.5, which the check after the loop relies on.
    struct Case {
        float asked, pitch;
    } cases[] = {{2.0f, 1.5f}, {0.1f, 0.5f}, {1.2f, 1.2f}, {1.5f, 1.5f}, {0.5f, 0.5f}};
    for (auto& c : cases) {
        S().SetSpeedSFX(c.asked);
        EXPECT_FLOAT_EQ(S().sfxChannel->pitch, c.pitch) << c.asked;
    }
    S().SetSFXState(false);
    // 0.7 lies inside the range and would be taken if effects were on, so a pitch still at 0.5
    // shows the switch at work.
    S().SetSpeedSFX(0.7f);
    EXPECT_FLOAT_EQ(S().sfxChannel->pitch, 0.5f) << "effects off: the pitch is left alone";
}

TEST_F(Sound, EffectsOffSilenceBothEffectChannelsButStoppingStillWorks) {
    // Started while effects are on, so that there is a running loop to stop once they are off.
    S().ReservPlayLoopSFX(SFXType::RocketEngine1);
    EXPECT_TRUE(S().reservSfxChannel->IsPlaying());
    S().SetSFXState(false);
    trace.clear();
    S().PlaySFX(SFXType::Click);
    S().PlayLoopSFX(SFXType::Step1);
    // Stopping must not depend on the switch, or a loop begun earlier could not be ended. The
    // start that follows must then be refused for the channel to end up silent.
    S().StopReservSFX();
    S().ReservPlayLoopSFX(SFXType::RocketEngine1);
    EXPECT_EQ(Count({Ev("sfx")}), 0);
    EXPECT_FALSE(S().reservSfxChannel->IsPlaying())
        << "the reserve channel is enabled but gated on the main switch";
    EXPECT_FALSE(S().sfxChannel->IsPlaying());
}

TEST_F(Sound, StopOnASilentChannelKeepsItsLoopFlagAndLoopsReplaceEachOther) {
    // The flag is set by hand with nothing playing. A stop leaves such a channel untouched, while
    // the stop of a playing loop at the end of the test clears the flag.
    S().sfxChannel->loop = true;
    S().StopSFX();
    EXPECT_TRUE(S().sfxChannel->loop);
    S().PlayLoopSFX(SFXType::Step1);
    S().PlayLoopSFX(SFXType::MetalStep);
    EXPECT_EQ(S().sfxChannel->clip, S().SFX[size_t(SFXType::MetalStep)]);
    S().PlaySFX(SFXType::Click);
    EXPECT_TRUE(S().sfxChannel->IsPlaying()) << "a one-shot does not interrupt the loop";
    S().StopSFX();
    EXPECT_FALSE(S().sfxChannel->loop);
    EXPECT_FALSE(S().sfxChannel->IsPlaying()) << "the stop ends the loop";
}

TEST_F(Hints, ComeAfterThreeIdleSecondsAndAgainThreeSecondsAfterTheHintEnds) {
    // 2.9 seconds fall short of the three-second wait and 3.1 go past it.
    Step(2.9f);
    EXPECT_EQ(scene->asked, 0);
    Step(0.2f);
    ASSERT_EQ(scene->asked, 1);
    EXPECT_EQ(Count({Ev("hint"), Field("kind", "click")}), 1);
    EXPECT_TRUE(HandNode().ActiveSelf());
    EXPECT_TRUE(Hand().isBusy);
    EXPECT_EQ(HandNode().Position(), (Vec3{1, 2, 0}));
    Step(1.1f);  // the press animation ends and the hand goes away
    EXPECT_FALSE(Hand().isBusy);
    EXPECT_FALSE(HandNode().ActiveSelf());
    // About 6.8 seconds have now passed. Counted from the hint's start near 3.0, the second
    // request would have come near 6.0; counted from its end, it comes within the next 0.4
    // seconds.
    Step(2.6f);  // three seconds from the end of the hint, not from its start
    EXPECT_EQ(scene->asked, 1);
    Step(0.4f);
    EXPECT_EQ(scene->asked, 2);
}

TEST_F(Hints, ATouchDuringThePressHidesTheHandAndRestartsTheCount) {
    Step(3.1f);
    ASSERT_TRUE(Hand().isBusy);
    Press({500, 400});
    Press({500, 400}, PointerEvent::Kind::Up);
    EXPECT_FALSE(Hand().isBusy);
    EXPECT_FALSE(HandNode().ActiveSelf());
    // The animator is put back to its resting state and not left halfway through the press.
    EXPECT_EQ(HandNode().GetComponentInChildren<Animator>()->CurrentState(), "Awake");
    // 2.8 and then 3.1 seconds after the touch lie on either side of the wait.
    Step(2.8f);
    EXPECT_EQ(scene->asked, 1) << "the touch restarted the idle count";
    Step(0.3f);
    EXPECT_EQ(scene->asked, 2);
}

TEST_F(Hints, AMoveHintGlidesAndIsStoppedWhereItIsByATouch) {
    Hand().MoveHelp({-3, 0, 0}, {3, 0, 0});
    EXPECT_EQ(Count({Ev("hint"), Field("kind", "move")}), 1);
    Hand().ClickHelp({0, 0, 0});
    EXPECT_EQ(Count({Ev("hint")}), 1) << "a second request while busy is dropped";
    Step(2.0f);  // press, then half the glide
    float x = HandNode().Position().x;
    EXPECT_GT(x, -3);
    EXPECT_LT(x, 3);
    Press({500, 400});  // the touch hides the hand and restarts the idle count
    EXPECT_FALSE(Hand().isBusy);
    // One second is long enough for a live glide to move the hand, and too short for the next idle
    // hint to place it somewhere else.
    Step(1);
    EXPECT_FLOAT_EQ(HandNode().Position().x, x) << "the glide stopped where it was";
    EXPECT_FALSE(HandNode().ActiveSelf());
}
