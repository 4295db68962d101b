/*
 * Drives the running game through scene switches and checks the screen and the trace at chosen
 * moments. A switch makes the new state current at once, but the old scene stays visible while the
 * overlay darkens. At the opaque moment, about 1.2 seconds in, the old controller is disposed and
 * the pages and scene nodes change places; the fade-in then ends at about 2.4 seconds. The tests
 * cut into this sequence with second presses, an advertisement and delayed calls. Small scenes
 * defined here leave by themselves or start work that must end with them.
 */
#include "game_fixture.h"

#include "UI/BaseUIManager.h"
#include "UI/Elements/GymPage.h"
#include "core/Services.h"
#include "scenes/engineering/EngineeringState.h"
#include "scenes/gym/GymState.h"
#include "scenes/main_menu/MainMenuState.h"
#include "shell/GameController.h"
#include "shell/InputComponent.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/Image.h"

using namespace mj;

namespace {

class StateFlow : public mj::testing::GameFixture {
  protected:
    static constexpr const char* PLAY = "UI/MainPage/SaveArea/PlayButton";
    static constexpr const char* HOME = "UI/EngineeringPage/SafeArea/HomeButton";

    // The overlay's opacity: 1 hides the scene completely and 0 leaves it clear.
    float Overlay() { return Manager().uiManager->Placeholder().color.a; }
    // Counts over the whole trace, so the numbers add up through a test and are not per step.
    int Disposed(const char* name) { return Count({Ev("dispose"), Field("name", name)}); }
    // Includes the entry at start-up, so the menu already stands at 1 before anything is pressed.
    int Entered(const char* state) { return Count({Ev("state"), Field("name", state)}); }
};

}  // namespace

TEST_F(StateFlow, StartsInTheMenuBehindTheFirstFade) {
    Start();
    EXPECT_EQ(State(), "MainMenuState");
    EXPECT_FALSE(Active("UI/InputComponent")) << "the menu takes no scene touches";
    // 1.1 and 1.3 seconds lie on either side of the opaque moment: first a black screen without a
    // page, then the page under an overlay that is already thinning.
    Step(1.1f);
    EXPECT_FALSE(Active("UI/MainPage"));
    EXPECT_FLOAT_EQ(Overlay(), 1);
    Step(0.2f);
    EXPECT_TRUE(Active("UI/MainPage"));
    EXPECT_TRUE(Active("States/MainMenu"));
    EXPECT_EQ(Count({Ev("page"), Field("name", "MainPage")}), 1);
    EXPECT_GT(Overlay(), 0);
    EXPECT_FALSE(Manager().uiManager->CanHomeDown());
    Step(1.2f);
    EXPECT_FLOAT_EQ(Overlay(), 0);
    EXPECT_TRUE(Manager().uiManager->CanHomeDown());
}

TEST_F(StateFlow, PlaySwitchesToTheHangarOverTwoFades) {
    Start();
    Step(2.5f);
    Tap(PLAY);
    EXPECT_EQ(State(), "EngineeringState");
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Click")}), 1);
    // The name is left without its closing quote, so it matches every effect whose name begins
    // with Success.
    EXPECT_EQ(Count({Ev("sfx"), "\"name\":\"Success"}), 1) << "one random success effect per switch";
    EXPECT_TRUE(Active("UI/InputComponent")) << "the touch surface is set as the fade-out starts";
    EXPECT_TRUE(Active("States/MainMenu")) << "the old scene stays visible under the darkening overlay";
    EXPECT_FALSE(Active("States/EngineeringHangar"));
    EXPECT_FALSE(Find(PLAY).GetComponent<Button>()->interactable);
    Tap(PLAY);
    EXPECT_EQ(Entered("EngineeringState"), 1) << "a second press during the fade does nothing";

    // Just past the opaque moment. The old controller may go only now, because its scene was still
    // on screen until then.
    Step(1.15f);
    EXPECT_TRUE(Active("UI/EngineeringPage"));
    EXPECT_FALSE(Active("UI/MainPage"));
    EXPECT_FALSE(Active("States/MainMenu"));
    EXPECT_TRUE(Active("States/EngineeringHangar"));
    EXPECT_EQ(Disposed("MainMenuController"), 1);
    Step(1.25f);
    EXPECT_TRUE(Manager().uiManager->CanHomeDown());
    EXPECT_FLOAT_EQ(Overlay(), 0);
}

TEST_F(StateFlow, HomeWaitsForTheFirstFadeInAndTakesOnePress) {
    Start();
    Step(1.5f);
    // The hangar's page is not showing yet, so a tap could not reach its button; the click is
    // invoked directly. The menu's fade-in still has about a second to run, and the press must be
    // ignored.
    Find(HOME).GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Entered("MainMenuState"), 1) << "pressed before the first fade-in ended";
    Step(1);
    Tap(PLAY);
    Step(2.5f);
    Tap(HOME);
    // The first tap has already started the switch, so this one must not add a second entry or
    // restart the fade.
    Tap(HOME);
    EXPECT_EQ(State(), "MainMenuState");
    EXPECT_EQ(Entered("MainMenuState"), 2) << "start-up and one home press";
    EXPECT_EQ(Count({Ev("sfx"), "\"name\":\"Success"}), 1) << "the way home is silent";
    Step(2.5f);
    EXPECT_TRUE(Active("UI/MainPage"));
    EXPECT_TRUE(Find(PLAY).GetComponent<Button>()->interactable) << "the play button is armed again";
}

TEST_F(StateFlow, HomeDuringTheHangarsFadeInLeavesNothingBehind) {
    Start();
    Step(2.5f);
    Tap(PLAY);
    // 1.5 seconds after the press the hangar is on screen, but its own fade-in has not ended.
    Step(1.5f);
    Tap(HOME);  // armed since the menu's fade-in; the hangar's own switch is cut short
    EXPECT_EQ(State(), "MainMenuState");
    Step(1.2f);
    EXPECT_EQ(Disposed("EngineeringController"), 1);
    EXPECT_FALSE(Active("States/EngineeringHangar"));
    EXPECT_FALSE(Active("UI/EngineeringPage"));
    Step(1.3f);
    EXPECT_TRUE(Active("UI/MainPage"));
}

TEST_F(StateFlow, AnInterruptedSwitchDisposesEveryControllerOnce) {
    Start();
    Step(2.5f);
    // Set directly, because this test is about the switch itself and not about which buttons are
    // armed.
    States().SetState(JourneyStop::Engineering);
    Step(0.5f);
    // Half a second in, the hangar is current but has never been shown, and the menu's scene is
    // still visible. Going back now leaves two controllers to dispose, the first menu's and the
    // hangar's, and neither may go before the opaque moment.
    States().SetState(JourneyStop::MainMenu);
    EXPECT_EQ(Disposed("MainMenuController"), 0);
    Step(1.3f);
    EXPECT_EQ(Disposed("MainMenuController"), 1);
    EXPECT_EQ(Disposed("EngineeringController"), 1) << "the hangar that never came in is disposed too";
    EXPECT_FALSE(Active("States/EngineeringHangar"));
    Step(3);
    EXPECT_TRUE(Active("States/MainMenu"));
    // Three controllers were made. The second menu's is in use, so the total stays at 2 however
    // long the game runs on.
    EXPECT_EQ(Disposed("MainMenuController") + Disposed("EngineeringController"), 2);
}

TEST_F(StateFlow, InterstitialAtEverySecondCountedStartWithTheGamePaused) {
    Start();
    Step(2.5f);
    Tap(PLAY);
    EXPECT_EQ(Manager().GamesCount(), 1);
    EXPECT_EQ(Count({Ev("ad"), Field("action", "show")}), 0);
    Step(2.5f);
    Tap(HOME);
    EXPECT_EQ(Manager().GamesCount(), 1) << "the menu does not count";
    Step(2.5f);
    // The second counted start: the first visit made it 1, the menu added nothing, and this one
    // makes it 2, which brings the advertisement.
    Tap(PLAY);
    EXPECT_EQ(Manager().GamesCount(), 2);
    EXPECT_EQ(Count({Ev("ad"), Field("kind", "interstitial"), Field("action", "show")}), 1);
    // Three seconds would be enough for both fades, so a page that is still absent shows that the
    // switch is standing still.
    Step(3);
    EXPECT_FALSE(Active("UI/EngineeringPage")) << "the fade waits while the advertisement is up";
    CloseAd();
    EXPECT_EQ(Count({Ev("ad"), Field("kind", "interstitial"), Field("action", "closed")}), 1);
    EXPECT_EQ(Count({Ev("ad"), Field("kind", "interstitial"), Field("action", "request")}), 2)
        << "a fresh interstitial is loaded for the next time";
    Step(1.3f);
    EXPECT_TRUE(Active("UI/EngineeringPage"));

    GymState gym(StepOf(Journey(), JourneyStop::Gym));  // the gym never counts
    EXPECT_EQ(Manager().GamesCount(), 2);
}

namespace {

// A scene that leaves on its own after a delay, like the school or the gym.
const JourneyStep LEAVING{JourneyStop::Gym, "LeavingState", "LeavingController", "Gym", "GymPage", false,
                          nullptr,          nullptr};

// Keeps the answer of its own late attempt to switch, which is false when the scene is no longer
// the current one.
class LeavingController : public GameController {
  public:
    explicit LeavingController(const JourneyStep& step) : GameController(step) {}
    void Show() override {
        Delay(0.6f, [this] { switched = SwitchScene(JourneyStop::Engineering); });
    }
    bool switched = false;
};

class LeavingState : public StateOf<LeavingController, GymPage> {
  public:
    LeavingState() : StateOf(LEAVING) {}
};

}  // namespace

TEST_F(StateFlow, ASceneBeingLeftCanNotSwitchTheGameAnyMore) {
    Start();
    Step(2.5f);
    auto state = std::make_unique<LeavingState>();
    // Fetched before the state is moved into the game, which owns the controller from then on.
    LeavingController* leaving = static_cast<LeavingController*>(state->GetController());
    States().SetState(std::move(state));
    Step(2.5f);
    Tap("UI/GymPage/SafeArea/HomeButton");  // while the scene's own delayed call is still pending
    // One second is long enough for the 0.6-second delay to run out, yet it ends before the opaque
    // moment about 1.2 seconds after the press. The controller is therefore still alive when its
    // flag is read below; after a longer step the pointer would be stale.
    Step(1.0f);  // the call fires during the fade-out, from a scene no longer current
    EXPECT_FALSE(leaving->switched);
    EXPECT_EQ(State(), "MainMenuState");
    EXPECT_EQ(Entered("EngineeringState"), 0);
    Step(3);
    EXPECT_EQ(State(), "MainMenuState");

    auto again = std::make_unique<LeavingState>();
    States().SetState(std::move(again));
    // Covers the scene's entry, its 0.6-second delay and the start of the switch that follows.
    Step(5);
    EXPECT_EQ(State(), "EngineeringState") << "left alone, the scene does move on";
}

namespace {

// Calls that reached a busy scene; counted outside it, since the scene is gone when they would come.
int busyCalls = 0;

// A scene that starts one of everything a visit can own.
const JourneyStep BUSY{JourneyStop::Gym, "BusyState", "BusyController", "Gym",
                       "GymPage",        false,       nullptr,          nullptr};

// Starts a tap listener, a tween, a delayed call and a sequence, each through the controller's own
// helpers, which tie them to the visit. The callbacks capture nothing and only raise the outside
// counter, so a late one is counted and does not touch a destroyed scene.
class BusyController : public GameController {
  public:
    explicit BusyController(const JourneyStep& step) : GameController(step) {
        Listen(InputComponent::OnTap, [] { ++busyCalls; });
    }
    void Show() override {
        // Ten seconds here and five for the calls below outlast the short visit, so all of them
        // are still pending when the scene is disposed.
        Tweens().MoveX(*StateNode().Find("Background"), 5, 10).OnComplete([] { ++busyCalls; });
        Delay(5, [] { ++busyCalls; });
        Visit().Sequence().AppendInterval(5).AppendCallback([] { ++busyCalls; });
    }
};

class BusyState : public StateOf<BusyController, GymPage> {
  public:
    BusyState() : StateOf(BUSY) {}
};

}  // namespace

TEST_F(StateFlow, WhatAVisitStartedDiesWithItsDisposal) {
    Start();
    Step(2.5f);
    // The counter is shared by the whole program, so it is cleared in case the test runs more than
    // once.
    busyCalls = 0;
    States().SetState(std::make_unique<BusyState>());
    Step(2.5f);
    Tap("UI/GymPage/SafeArea/HomeButton");
    Step(1.3f);  // disposed at the opaque moment
    EXPECT_EQ(Disposed("BusyController"), 1);
    // Long enough for each of the pending callbacks to have come due, the ten-second tween
    // included, had it survived the disposal.
    Step(10);
    EXPECT_EQ(busyCalls, 0);
    EXPECT_FALSE(Platform().tweens->IsTweening(&Find("States/Gym/Background"))) << "gone, not just silent";
    EXPECT_EQ(InputComponent::OnTap.Count(), 0u) << "nobody listens to taps in the menu";
}
