/*
 * Plays the gym scene inside the real game with simulated touches and checks how taps become
 * speed, distance, sound and, at the goal, the switch to the dressing room. A test opens the scene
 * first, then sends presses at the runner's place on the screen and steps the engine frame by
 * frame. Results are read back from the controller, the page, the footsteps' audio channel and the
 * trace of logged events. Many expected numbers count frames exactly, because the speed ebbs by
 * one frame's worth on the frame of a tap too; an extra frame in a helper would shift them.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "UI/BaseUIManager.h"
#include "UI/Elements/GymPage.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "param_name.h"
#include "scene_fixture.h"
#include "scenes/gym/GymController.h"
#include "scenes/gym/GymState.h"
#include "shell/AstronautType.h"
#include "shell/PlayerController.h"
#include "shell/SoundManager.h"
#include "ui/Image.h"

using namespace mj;

namespace {

constexpr const char* GYM = "States/Gym";
constexpr const char* RUNNER = "States/Gym/Astronaut";

// The profile as the game saves it, with the runner's animal and the effects switch.
PlayerController Profile(AstronautType animal, bool effects = true) {
    // Only the animal and the effects switch are set; everything else keeps the defaults of a new
    // profile.
    PlayerController profile;
    profile.astronautType = animal;
    profile.isSFXEnabled = effects;
    return profile;
}

// The real gym, opened as --start does: the overlay clears two fades after the start.
class Gym : public mj::testing::SceneFixture<JourneyStop::Gym, GymController, GymPage> {
  protected:
    // The footsteps loop on this channel of the sound manager, which outlives a visit. That is why
    // the tests look at its pitch and playing state again after the scene has been left.
    AudioSource& Steps() { return *Manager().soundManager->sfxChannel; }
    float Bar() { return Page().ProgressBarFill().fillAmount; }
    float Rotation(const std::string& part) {
        return Find(std::string(RUNNER) + "/" + part).LocalRotation().z;
    }

    // Presses on the runner and lifts the finger a frame later.
    void TapRunner() {
        auto at = engine->NodeScreenPosition(RUNNER);
        // A fatal assertion in a helper ends only the helper, not the test that called it. It also
        // needs the helper to return void.
        ASSERT_TRUE(at);
        Press(*at);
        Press(*at, PointerEvent::Kind::Up);
    }
    // A tap takes two frames, one for the press and one for the release, so the speed ebbs twice
    // between one press and the next. Six taps last 12 frames, or 0.4 s.
    void TapRunner(int times) {
        for (int i = 0; i < times; ++i) TapRunner();
    }
    // Several taps that all reach the game in the same frame.
    void TapsInOneFrame(int taps) {
        // Every press and release is queued before the single frame runs, so the taps build on
        // each other with no ebb between them and one ebb after them. With zero taps this simply
        // advances one frame, which is how the pauses in the tap lists are played.
        auto at = engine->NodeScreenPosition(RUNNER);
        ASSERT_TRUE(at);
        for (int i = 0; i < taps; ++i) {
            engine->QueuePointer({PointerEvent::Kind::Down, *at});
            engine->QueuePointer({PointerEvent::Kind::Up, *at});
        }
        engine->Frame(STEP);
    }
    // The speed as the taps of the last frame left it, before that frame's ebb.
    float SpeedBeforeEbb() { return Controller().CurrentSpeed() + STEP; }
    // Counts records in the trace, not the current state, so a switch still shows here after the
    // game has moved on.
    int Switches(const char* state) { return Count({Ev("state"), Field("name", state)}); }
    int Cheers() { return Count({Ev("sfx"), Field("name", "Victory1")}); }
    Node& Strip() { return Find(std::string(GYM) + "/Track/Strip"); }
    // How far the strip went left in these frames, counting each wrap back by a tile.
    float StripTravel(int frames) {
        // A wrap shows up as a large jump to the right. With a spacing of 10, going from -9.9 to
        // -0.1 gives a step of -9.8; that is below -5, so 10 is added and the true 0.2 remains.
        // This holds as long as the strip moves less than half a tile in a frame, which is why it
        // is read after every single frame.
        const float spacing = Controller().TileSpacing();
        float travelled = 0;
        for (int i = 0; i < frames; ++i) {
            float before = Strip().LocalPosition().x;
            Step(STEP);
            float now = Strip().LocalPosition().x;
            EXPECT_GE(now, -spacing - 1e-4f) << "wraps, never drifts away";
            EXPECT_LE(now, 1e-4f);
            float step = before - now;
            if (step < -spacing / 2) step += spacing;
            travelled += step;
        }
        return travelled;
    }
};

TEST_F(Gym, TapsDuringTheFadeInAreIgnored) {
    // Uses Start and not Open, since Open returns only once the overlay has cleared and the
    // controller accepts input, which is past the moment tested here.
    Start(1024, 768, "", JourneyStop::Gym);
    Step(FADE + 0.3f);
    ASSERT_TRUE(Active(GYM)) << "the scene is already in view behind the clearing overlay";
    TapRunner(3);
    Step(0.3f);
    EXPECT_FALSE(Controller().IsRunning());
    EXPECT_EQ(Controller().CurrentDistance(), 0);
    EXPECT_EQ(Controller().RunnerAnimator().CurrentState(), "Idle");
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Step1")}), 0);
    Step(FADE);
    TapRunner();
    EXPECT_TRUE(Controller().IsRunning()) << "once the overlay has cleared, taps count";
}

TEST_F(Gym, TheFirstTapStartsTheRunAndTheFootsteps) {
    Open();
    EXPECT_EQ(Controller().RunnerAnimator().CurrentState(), "Idle");
    TapsInOneFrame(1);
    EXPECT_EQ(Controller().RunnerAnimator().CurrentState(), "Run");
    // The run begins at the least speed of 0.5 and the tap adds 1.5, giving 2.0. The distance then
    // grows by twice that new speed, hence 4.
    EXPECT_FLOAT_EQ(SpeedBeforeEbb(), 2.0f);
    EXPECT_FLOAT_EQ(Controller().CurrentDistance(), 4.0f);
    // The tap sets the pitch and the same frame already lowers it by one step. After TapRunner
    // below it is two steps down, because the release takes a frame of its own.
    EXPECT_FLOAT_EQ(Steps().pitch, GymController::TAP_PITCH - GymController::PITCH_STEP);
    EXPECT_TRUE(Steps().loop);
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Step1"), Field("channel", "loop")}), 1);
    TapRunner(4);
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Step1")}), 1) << "one loop for the whole run";
    EXPECT_FLOAT_EQ(Steps().pitch, GymController::TAP_PITCH - 2 * GymController::PITCH_STEP)
        << "every tap lifts the footsteps back to 1.5";
}

// Taps per frame (0 for a frame without any), then the distance and the speed they give.
struct TapRun {
    const char* name;
    std::vector<int> tapsPerFrame;
    // The total after the last frame of the list.
    float distance;
    // The speed right after the last tap, before the ebb of that same frame.
    float speed;
};

void PrintTo(const TapRun& c, std::ostream* os) {
    *os << c.name;
}

// Gives one frame with the first taps, then the empty frames, then one frame with the last taps.
// The speed ebbs once more than there are empty frames, because the first frame ebbs as well: 14
// empty frames make 15 ebbs.
std::vector<int> WithPause(int before, int frames, int after) {
    std::vector<int> taps{before};
    taps.insert(taps.end(), size_t(frames), 0);
    taps.push_back(after);
    return taps;
}

class GymTaps : public Gym, public ::testing::WithParamInterface<TapRun> {};

// Two taps give 2.0 and then 3.5, so the distance is 4 + 7 = 11. A third in the same frame would
// give 5.0, is capped at 4.0 and adds 8, making 19. In the case with ten empty frames, 2 - 11/30
// leaves 1.633; the next tap lifts it to 3.133 and adds 6.267, for about 10.267 in all.
TEST_P(GymTaps, EachTapAddsSpeedThenTwiceTheSpeedInDistance) {
    const TapRun& c = GetParam();
    Open();
    for (int taps : c.tapsPerFrame) TapsInOneFrame(taps);
    EXPECT_NEAR(Controller().CurrentDistance(), c.distance, 1e-3f);
    EXPECT_NEAR(SpeedBeforeEbb(), c.speed, 1e-3f);
    EXPECT_NEAR(Bar(), c.distance / GymController::MAX_DISTANCE, 1e-5f) << "the bar shows distance / 170";
}

// Must equal the step the fixture advances by, or the expected values of the pause case below no
// longer match the frames played.
constexpr float STEP_SECONDS = 1.0f / 30;  // the fixture's fixed step

// 2.0, 3.5, then capped at 4.0. Two taps leave 3.5; 15 frames of ebb bring that to 3.0.
INSTANTIATE_TEST_SUITE_P(Gym, GymTaps,
                         ::testing::Values(TapRun{"OneTap", {1}, 4, 2}, TapRun{"TwoTaps", {2}, 11, 3.5f},
                                           TapRun{"ThreeTapsInOneFrame", {3}, 19, 4},
                                           TapRun{"ATapAtThreeGivesFour", WithPause(2, 14, 1), 19, 4},
                                           TapRun{"ATapAfterAPauseAddsToWhatIsLeft", WithPause(1, 10, 1),
                                                  4 + 2 * (2 - 11 * STEP_SECONDS + 1.5f),
                                                  2 - 11 * STEP_SECONDS + 1.5f}),
                         mj::testing::PrintedName());

TEST_F(Gym, WithoutTapsTheSpeedEbbsToJustUnderTheLeastAndStays) {
    Open();
    TapsInOneFrame(1);
    Step(1);
    // 31 ebbs and not 30: one in the frame of the tap and 30 in the second that follows, which
    // leaves about 0.967.
    EXPECT_NEAR(Controller().CurrentSpeed(), 2 - 31 * STEP, 1e-3f) << "one unit a second";
    Step(3);
    float speed = Controller().CurrentSpeed();
    EXPECT_LT(speed, GymController::MIN_SPEED);
    // The ebb stops only after a step has taken the speed below the least, so the resting value
    // lies under it by at most one frame's worth. The small extra margin absorbs float rounding.
    EXPECT_GE(speed, GymController::MIN_SPEED - STEP - 1e-5f);
    float pitch = Steps().pitch;
    float parameter = Controller().RunnerAnimator().GetFloat("speedMultiplier");
    EXPECT_FLOAT_EQ(parameter, speed) << "the running cycle follows the speed";
    Step(5);
    // Compared exactly on purpose: at rest nothing may be subtracted any more, not even a rounding
    // error's worth.
    EXPECT_EQ(Controller().CurrentSpeed(), speed);
    EXPECT_EQ(Steps().pitch, pitch) << "the pitch rests with the speed";
    EXPECT_EQ(Controller().RunnerAnimator().GetFloat("speedMultiplier"), parameter);
    EXPECT_EQ(Controller().RunnerAnimator().CurrentState(), "Run") << "the runner keeps going, slowly";
    EXPECT_FLOAT_EQ(Controller().CurrentDistance(), 4) << "time alone adds no distance";
    EXPECT_FLOAT_EQ(Bar(), 4 / GymController::MAX_DISTANCE);
}

TEST_F(Gym, TheFootstepsSinkByAStepEachFrameWhileTheSpeedEbbs) {
    Open();
    TapsInOneFrame(1);
    Step(1);
    // The pitch falls by a fixed amount per frame, so the count is the same as for the speed: the
    // tap's own frame plus 30.
    EXPECT_NEAR(Steps().pitch, GymController::TAP_PITCH - 31 * GymController::PITCH_STEP, 1e-4f);
}

// The playback of the "Run" cycle scales with the speed: at 4 it goes eight times as fast as at 0.5.
TEST_F(Gym, TheRunCycleFollowsTheSpeed) {
    Open();
    Animator& animator = Controller().RunnerAnimator();
    // The normalized time starts again from 0 after each cycle, so going from 0.9 to 0.1 reads as
    // -0.8 and is corrected to 0.2. This works only while the measured frames cover less than one
    // whole cycle.
    auto advance = [&](int frames) {
        float from = animator.NormalizedTime();
        Step(float(frames) * STEP);
        float moved = animator.NormalizedTime() - from;
        return moved < 0 ? moved + 1 : moved;
    };
    TapsInOneFrame(3);
    float fast = advance(3) / 3;
    Step(5);
    float slow = advance(3) / 3;
    // During the three fast frames the speed drops from about 3.97 to 3.87, so 3.9 stands in for
    // all of them. The slow speed is at rest and needs no such averaging.
    float fastSpeed = 4 - 3 * STEP, slowSpeed = Controller().CurrentSpeed();
    EXPECT_NEAR(fast / slow, fastSpeed / slowSpeed, 0.1f);
}

// The same quick taps with and without one more: 21 fall short, 22 reach the goal.
struct GoalCase {
    const char* name;
    // Includes the last tap, which the test sends separately as a bare press.
    int taps;
    bool reached;
};

void PrintTo(const GoalCase& c, std::ostream* os) {
    *os << c.name;
}

class GymGoal : public Gym, public ::testing::WithParamInterface<GoalCase> {};

// The first tap gives 4. Two frames of ebb leave 1.933, so the second reaches 3.433 and brings the
// total to 10.867. From the third on each tap hits the cap and adds 8: 21 taps make 162.867 and 22
// make 170.867, just past the 170 needed.
TEST_P(GymGoal, QuickTapsReachTheGoalAndTheDressingRoomFollowsASecondLater) {
    const GoalCase& c = GetParam();
    Open();
    TapRunner(c.taps - 1);
    EXPECT_FALSE(Controller().IsFinished());
    // Only the press, so that the checks below see the frame in which the goal is reached, before
    // a release or another tap can change anything.
    Press(*engine->NodeScreenPosition(RUNNER));  // the last tap's press
    EXPECT_EQ(Controller().IsFinished(), c.reached);
    EXPECT_EQ(Cheers(), c.reached ? 1 : 0) << "the goal cheers";
    EXPECT_EQ(Page().FlagAnimator().CurrentState() == GymPage::FLAG_WAVE, c.reached) << "and its flag waves";
    if (!c.reached) {
        float distance = Controller().CurrentDistance();
        EXPECT_LT(distance, GymController::MAX_DISTANCE);
        Step(8);
        EXPECT_EQ(Controller().CurrentDistance(), distance) << "time alone adds nothing";
        EXPECT_EQ(State(), "GymState");
        EXPECT_EQ(Switches("DressingState"), 0);
        return;
    }
    // The tap that reaches the goal would overshoot, so the distance is set to exactly the
    // maximum. Later taps are not held there, which the check after three more of them relies on.
    EXPECT_EQ(Controller().CurrentDistance(), GymController::MAX_DISTANCE) << "clamped once";
    EXPECT_FLOAT_EQ(Steps().pitch, GymController::GOAL_PITCH);
    EXPECT_FLOAT_EQ(Bar(), 1);
    Press(*engine->NodeScreenPosition(RUNNER), PointerEvent::Kind::Up);
    TapRunner(3);
    EXPECT_GT(Controller().CurrentDistance(), GymController::MAX_DISTANCE) << "taps still count";
    EXPECT_GE(Bar(), 1);
    // The release and the three taps have already used seven frames, about 0.23 s. The two waits
    // therefore end at roughly 0.83 s and 1.13 s, on either side of the one-second delay.
    Step(0.6f);  // 0.83 s after the goal
    EXPECT_EQ(Switches("DressingState"), 0);
    Step(0.3f);
    EXPECT_EQ(Switches("DressingState"), 1);
    EXPECT_EQ(Cheers(), 1) << "once, whatever the taps after the goal";
}

// The track streams past at the runner's pace: still before the first tap, faster at a higher
// speed, and wrapped by one tile so it never runs out.
TEST_F(Gym, TheTrackStreamsPastOnlyWhileRunningAndFasterAtAHigherSpeed) {
    Open();
    ASSERT_GT(Controller().TileSpacing(), 0);
    EXPECT_EQ(StripTravel(30), 0) << "no run, no stream";
    TapsInOneFrame(1);
    // Taken before measuring, since the speed goes on ebbing during the six frames of travel.
    const float slowSpeed = Controller().CurrentSpeed();
    const float slow = StripTravel(6);
    EXPECT_GT(slow, 0) << "the first tap starts it";
    TapsInOneFrame(3);
    ASSERT_GT(Controller().CurrentSpeed(), slowSpeed + 1);
    EXPECT_GT(StripTravel(6), slow * 1.3f) << "a faster runner, a faster track";
    // Keeps running for many tiles and stays within one tile of where it started.
    for (int i = 0; i < 10; ++i) {
        TapsInOneFrame(1);
        // The distance returned is not needed here; the call is made for its checks on every frame
        // that the strip stays within one tile.
        StripTravel(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Gym, GymGoal,
                         ::testing::Values(GoalCase{"TwentyOneTapsFallShort", 21, false},
                                           GoalCase{"TwentyTwoTapsReachTheGoal", 22, true}),
                         mj::testing::PrintedName());

// The goal is a distance, not a number of taps: a child who lets the runner slow down between taps
// needs about twice as many, each adding twice the speed it gives (the resting speed plus a tap's).
TEST_F(Gym, SlowTapsReachTheGoalAtTheirOwnCountAndNotOneTapSooner) {
    Open();
    constexpr float GAP = 2;  // the speed ebbs from a tap's 2 to its rest in 1.5 s
    TapRunner();
    Step(GAP);
    float rest = Controller().CurrentSpeed();
    ASSERT_LT(rest, GymController::MIN_SPEED) << "the runner has slowed to its rest";
    // Counts the first tap, already made, then adds one for each further tap until the sum reaches
    // the goal. A slow tap adds about 4, so the 166 still missing after the first takes a little
    // over 40 more.
    int needed = 1;
    for (float distance = Controller().CurrentDistance(); distance < GymController::MAX_DISTANCE; ++needed)
        distance += 2 * (rest + GymController::TAP_SPEED);
    // Stops one tap short of the count, so the last one can be pressed on its own after a long
    // wait has shown that the goal does not come by itself.
    for (int tap = 2; tap < needed; ++tap) {
        TapRunner();
        ASSERT_FALSE(Controller().IsFinished()) << tap << " slow taps of the " << needed << " needed";
        Step(GAP);
    }
    EXPECT_LT(Controller().CurrentDistance(), GymController::MAX_DISTANCE);
    Step(8);
    EXPECT_EQ(Switches("DressingState"), 0);
    EXPECT_EQ(State(), "GymState");

    auto at = engine->NodeScreenPosition(RUNNER);
    ASSERT_TRUE(at);
    Press(*at);  // the last tap's press
    EXPECT_TRUE(Controller().IsFinished()) << needed << " slow taps reach the goal";
    EXPECT_EQ(Controller().CurrentDistance(), GymController::MAX_DISTANCE);
    Press(*at, PointerEvent::Kind::Up);
    Step(GymController::NEXT_STATE_DELAY);
    EXPECT_EQ(Switches("DressingState"), 1);
}

TEST_F(Gym, WithEffectsOffNoFootstepsPlayAndThePitchIsLeftAlone) {
    Open(1024, 768, Profile(AstronautType::Dog1, false));
    // Read after opening and before any tap. With effects on, the taps, the ebb and the goal would
    // each change it, so the 22 taps below cover all three.
    float pitch = Steps().pitch;
    TapRunner(22);
    Step(0.5f);
    EXPECT_TRUE(Controller().IsFinished());
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Step1")}), 0);
    EXPECT_FALSE(Steps().IsPlaying());
    EXPECT_EQ(Steps().pitch, pitch);
}

TEST_F(Gym, TheIdleHintTapsOnTheRunner) {
    Open();
    Step(3.1f);
    ASSERT_EQ(Count({Ev("hint"), Field("kind", "click")}), 1);
    // The count asserted above guarantees that a hint line exists, so the iterator can be
    // dereferenced. The hint's starting point is compared in world units with the bounds of the
    // runner's body.
    auto line = std::find_if(trace.begin(), trace.end(),
                             [](const std::string& l) { return l.find("\"hint\"") != std::string::npos; });
    auto from = nlohmann::json::parse(*line).at("from");
    Rect body = Find(std::string(RUNNER) + "/Body").GetComponent<SpriteRenderer>()->WorldBounds();
    EXPECT_TRUE(body.Contains({from[0].get<float>(), from[1].get<float>()})) << *line;
    TapRunner();
    // Shorter than the 3.1 s that brought the first hint, but together with that wait well over
    // it. A second hint would show that the tap had not restarted the count.
    Step(2.5f);
    EXPECT_EQ(Count({Ev("hint")}), 1) << "a tap resets the idle count";
}

// The saved animal, seen in the three lists of the rig: head, far hand and near hand.
struct LookCase {
    AstronautType type;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << AstronautTypeName(c.type);
}

class GymLooks : public Gym, public ::testing::WithParamInterface<LookCase> {};

TEST_P(GymLooks, TheRunnerWearsTheSavedAnimalsHeadAndHands) {
    std::string chosen = AstronautTypeName(GetParam().type);
    Open(1024, 768, Profile(GetParam().type));
    Node& head = Find(std::string(RUNNER) + "/Head");
    ASSERT_EQ(head.ChildCount(), size_t(ASTRONAUT_TYPE_COUNT));
    for (const char* part : {"Head", "HandLeft/LowerHand/Brush", "HandRight/LowerHand/Brush"}) {
        Node& list = Find(std::string(RUNNER) + "/" + part);
        // The hands are matched to the animal by index, using the names in the head list, so all
        // three lists must have the same length and order.
        ASSERT_EQ(list.ChildCount(), head.ChildCount()) << part;
        for (size_t i = 0; i < list.ChildCount(); ++i)
            EXPECT_EQ(list.Children()[i]->ActiveSelf(), head.Children()[i]->name == chosen)
                << part << " child " << i << " (" << list.Children()[i]->name << ")";
    }
    // An animal's numeric value is its index among the heads, so reordering either the enum or the
    // rig breaks this.
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i)
        EXPECT_EQ(head.Children()[size_t(i)]->name, AstronautTypeName(AstronautType(i)))
            << "the heads are in the order of the animals";
}

INSTANTIATE_TEST_SUITE_P(Gym, GymLooks,
                         ::testing::Values(LookCase{AstronautType::Dog1}, LookCase{AstronautType::Cat2},
                                           LookCase{AstronautType::Monkey3}, LookCase{AstronautType::Cat3}),
                         mj::testing::PrintedName());

// Home pressed at three moments of a visit; the next visit must not remember any of it.
struct HomeCase {
    const char* name;
    // Takes the base fixture because GymHome is defined only further down. The lambdas in the list
    // cast back to it, which is valid because only GymHome tests use these cases.
    void (*before)(Gym& gym);
};

void PrintTo(const HomeCase& c, std::ostream* os) {
    *os << c.name;
}

// The steps are public, unlike the protected helpers of Gym, because the lambdas that call them
// stand outside the class.
class GymHome : public Gym, public ::testing::WithParamInterface<HomeCase> {
  public:
    // A new visit that follows the one in view, as when a scene ends on its own; home stays armed.
    void IntoAFreshFadeIn() {
        States().SetState(JourneyStop::Gym);
        Step(FADE + 0.3f);
    }
    void MidRun() { TapRunner(6); }
    void DuringTheWaitAfterTheGoal() {
        TapRunner(22);
        // Well inside the one-second delay, so the switch to the dressing room is still pending
        // when home is pressed.
        Step(0.4f);
        ASSERT_TRUE(Controller().IsFinished());
    }
};

TEST_P(GymHome, TheNextVisitStartsCleanAndTheGoalNeverSwitches) {
    Open();
    GetParam().before(*this);
    PressHome();
    Step(2 * FADE + 0.5f);
    ASSERT_EQ(State(), "MainMenuState");
    // Long enough for the goal's one-second delay to run out in the menu, so a switch that had
    // survived the visit would show in the trace.
    Step(2);
    EXPECT_EQ(Switches("DressingState"), 0) << "the goal's pending switch died with the visit";
    EXPECT_FALSE(Steps().IsPlaying()) << "the footsteps ended with the visit";
    EXPECT_EQ(Steps().pitch, 1);
    // Looked up through the node, since the menu is now the state in view.
    Animator& animator = *Find(RUNNER).GetComponent<Animator>();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.NormalizedTime(), 0) << "put back at the start of the idle pose";

    States().SetState(JourneyStop::Gym);
    Step(SWITCH);
    ASSERT_EQ(State(), "GymState");
    EXPECT_EQ(Controller().RunnerAnimator().CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(Rotation("LegRight"), 4) << "legs in the standing pose";
    EXPECT_FLOAT_EQ(Rotation("LegLeft/LowerLeg"), 0);
    EXPECT_FLOAT_EQ(Find(std::string(RUNNER) + "/Body").LocalRotation().z, 0);
    // Exactly the least speed, not the slightly lower value at which a run comes to rest; a
    // leftover from the last visit would differ.
    EXPECT_EQ(Controller().CurrentSpeed(), GymController::MIN_SPEED);
    EXPECT_EQ(Controller().CurrentDistance(), 0);
    EXPECT_FALSE(Controller().IsRunning());
    EXPECT_EQ(Bar(), 0);
    Step(3);
    EXPECT_EQ(Switches("DressingState"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Gym, GymHome,
    ::testing::Values(HomeCase{"InTheFadeIn", [](Gym& g) { static_cast<GymHome&>(g).IntoAFreshFadeIn(); }},
                      HomeCase{"MidRun", [](Gym& g) { static_cast<GymHome&>(g).MidRun(); }},
                      HomeCase{"DuringTheWaitAfterTheGoal",
                               [](Gym& g) { static_cast<GymHome&>(g).DuringTheWaitAfterTheGoal(); }}),
    mj::testing::PrintedName());

// The runner stands big and whole in the view on a tablet and on a wide phone.
struct ScreenCase {
    const char* name;
    int width, height;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class GymScreens : public Gym, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GymScreens, TheRunnerStandsWholeAndBigInTheView) {
    Open(GetParam().width, GetParam().height);
    // Brings the runner up to full speed, so the size and the edges are checked in a running pose
    // and not in the idle one.
    TapsInOneFrame(3);
    Rect view = engine->GetCamera().VisibleWorld();
    std::vector<SpriteRenderer*> sprites;
    Find(RUNNER).GetComponentsInChildren(sprites, false);
    ASSERT_FALSE(sprites.empty());
    // Both start at the opposite edge of the view, so the first visible sprite replaces them and
    // the loop narrows in on the runner's real extent.
    float bottom = view.yMax(), top = view.y;
    for (SpriteRenderer* sprite : sprites) {
        // The heads and hands of the animals not chosen are switched off and must not count
        // towards the runner's size.
        if (!sprite->GetNode()->ActiveInHierarchy()) continue;
        Rect r = sprite->WorldBounds();
        EXPECT_TRUE(view.Contains({r.x, r.y}) && view.Contains({r.xMax(), r.yMax()}))
            << sprite->GetNode()->Path();
        bottom = std::min(bottom, r.y);
        top = std::max(top, r.yMax());
    }
    EXPECT_GT((top - bottom) / view.h, 0.35f) << "a third of the screen high at least";
}

// The track is fitted as the background is, and its tiles cover the view wherever the strip is.
TEST_P(GymScreens, TheTrackLiesOnTheFloorAndCoversTheView) {
    Open(GetParam().width, GetParam().height);
    Node& background = Find(std::string(GYM) + "/Background");
    Node& track = Find(std::string(GYM) + "/Track");
    EXPECT_EQ(track.LocalScale(), background.LocalScale());
    EXPECT_EQ(track.Position(), background.Position());
    Rect view = engine->GetCamera().VisibleWorld();
    const float spacing = Controller().TileSpacing();
    // The start, the middle and almost the end of the strip's range; at a full tile it would
    // already have wrapped back to 0.
    for (float offset : {0.0f, -spacing / 2, -spacing + 1e-3f}) {
        // The strip is placed by hand and measured with no frame in between, so the controller
        // cannot move it first.
        Strip().SetLocalPosition({offset, 0, 0});
        float left = view.xMax(), right = view.x;
        for (const auto& tile : Strip().Children()) {
            Rect r = tile->GetComponent<SpriteRenderer>()->WorldBounds();
            left = std::min(left, r.x);
            right = std::max(right, r.xMax());
        }
        EXPECT_LE(left, view.x) << offset;
        EXPECT_GE(right, view.xMax()) << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Gym, GymScreens,
                         ::testing::Values(ScreenCase{"Tablet1024x768", 1024, 768},
                                           ScreenCase{"Phone2400x1080", 2400, 1080},
                                           ScreenCase{"Phone2520x1080", 2520, 1080}),
                         mj::testing::PrintedName());

}  // namespace
