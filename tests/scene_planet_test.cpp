#include <algorithm>
#include <string>

#include "UI/Elements/PlanetPage.h"
#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "param_name.h"
#include "physics/BoxCollider.h"
#include "physics/Physics2D.h"
#include "scene_fixture.h"
#include "scenes/planet/PlanetController.h"
#include "shell/SoundManager.h"

using namespace mj;

namespace {

constexpr const char* FACE = "States/Planet/AstronautFace";

class Planet : public mj::testing::SceneFixture<JourneyStop::Planet, PlanetController, PlanetPage> {
  protected:
    using C = PlanetController;

    static PlayerController Profile(AstronautType astronaut, int moonColor, int playerColor) {
        PlayerController p;
        p.astronautType = astronaut;
        p.moonColor = moonColor;
        p.playerColor = playerColor;
        return p;
    }
    int Sfx(const std::string& name) { return Count({Ev("sfx"), Field("name", name)}); }
    int Victories() { return Sfx("Victory1") + Sfx("Victory2") + Sfx("Victory3"); }
    PlayerController& Player() { return *Manager().playerController; }
    Animator& ProfileAnimator() { return *Controller().AstronautProfile().GetComponent<Animator>(); }
    // Steps until the side figure has planted the flag (its animation's end), at most 5 s.
    float StepUntilPlanted() {
        float waited = 0;
        while (Victories() == 0 && waited < 5) {
            engine->Frame(STEP);
            waited += STEP;
        }
        return waited;
    }
    // The visit starts clean: front figure shown at its place, side figure hidden there, flag in hand.
    void ExpectCleanStart() {
        PlanetController& c = Controller();
        EXPECT_TRUE(c.AstronautFace().ActiveSelf());
        EXPECT_FALSE(c.AstronautProfile().ActiveSelf());
        EXPECT_NEAR(Distance(c.AstronautFace().Position(), c.AstronautDefaultPosition()), 0, 1e-4f);
        EXPECT_NEAR(Distance(c.AstronautProfile().Position(), c.AstronautDefaultPosition()), 0, 1e-4f);
        EXPECT_EQ(c.Flag().Parent(), &c.Fingers()) << "the flag is back in the hand";
        EXPECT_TRUE(ProfileAnimator().enabled);
    }
};

}  // namespace

// Until the scene has faded in, the astronaut can not be touched; afterwards one touch walks it.
TEST_F(Planet, ATouchDuringTheFadeInIsIgnored) {
    Start();
    Step(SWITCH);
    EnterFromMenu();
    Step(FADE + 3 * STEP);
    ASSERT_GT(Manager().uiManager->Placeholder().color.a, 0) << "still fading in";
    Tap(FACE);
    Step(SWITCH);
    EXPECT_TRUE(Controller().AstronautFace().ActiveSelf()) << "the touch was ignored";
    EXPECT_EQ(Sfx("Step1"), 0);
    Tap(FACE);
    EXPECT_FALSE(Controller().AstronautFace().ActiveSelf());
    EXPECT_TRUE(Controller().AstronautProfile().ActiveSelf());
    EXPECT_EQ(Sfx("Step1"), 1);
}

// A touch walks the side figure to its spot in 2 s to footsteps, the flag sound follows 0.5 s
// after the arrival, and at the planting's end the flag stays where the hand left it; a cheer, and
// 2.5 s later the colours move on (the last ones wrap to the first) and the menu shows the new Moon.
TEST_F(Planet, TheWalkPlantsTheFlagAndTheJourneyEndsInTheMenuWithNewColours) {
    Open(1024, 768, Profile(AstronautType::Monkey2, 4, 3));
    Vec2 face = *engine->NodeScreenPosition(FACE);
    Press(face);
    Press(face, PointerEvent::Kind::Up);
    Node& profile = Controller().AstronautProfile();
    Vec3 start = Controller().AstronautDefaultPosition();
    // The walk began in the press's frame: two frames have passed.
    Step(1 - 2 * STEP);
    Vec3 halfway = (start + C::FLAG_POSITION) * 0.5f;
    EXPECT_NEAR(Distance(profile.Position(), halfway), 0, 0.01f) << "a steady walk";
    Press(face);
    Press(face, PointerEvent::Kind::Up);
    EXPECT_EQ(Sfx("Step1"), 1) << "one walk";
    Step(1 - 2 * STEP);
    EXPECT_NEAR(Distance(profile.Position(), C::FLAG_POSITION), 0, 1e-4f) << "there in 2 s";
    int walked = 60;
    for (; ProfileAnimator().CurrentState() != "SetFlag" && walked < 70; ++walked) engine->Frame(STEP);
    EXPECT_LE(walked, 61) << "the planting starts on arrival";
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Step1")}), 1);
    EXPECT_FALSE(Manager().soundManager->sfxChannel->IsPlaying()) << "the footsteps stop on arrival";
    int waited = 0;
    for (; Sfx("SetFlag") == 0 && waited < 60; ++waited) engine->Frame(STEP);
    EXPECT_NEAR(waited * STEP, C::FLAG_SOUND_DELAY, 1.5f * STEP) << "half a second into the planting";

    StepUntilPlanted();
    ASSERT_EQ(Victories(), 1);
    Node& flag = Controller().Flag();
    EXPECT_EQ(flag.Parent(), &Controller().StateNode()) << "planted in the scene";
    Vec3 planted = flag.Position();
    EXPECT_TRUE(Controller().AstronautFace().ActiveSelf());
    EXPECT_FALSE(profile.ActiveSelf());
    EXPECT_NEAR(Distance(Controller().AstronautFace().Position(), C::FLAG_POSITION), 0, 1e-4f);
    EXPECT_EQ(Controller().AstronautFace().GetComponent<Animator>()->CurrentState(), "Hello");

    Step(C::MENU_DELAY - 2 * STEP);
    EXPECT_EQ(Player().moonColor, 4) << "the colours move only after the pause";
    EXPECT_NEAR(Distance(flag.Position(), planted), 0, 1e-4f) << "the flag stays put";
    Step(3 * STEP);
    EXPECT_EQ(Player().moonColor, 0);
    EXPECT_EQ(Player().playerColor, 0);
    EXPECT_EQ(State(), "MainMenuState");
    Step(SWITCH);
    auto* moon = Find("States/MainMenu/Moon").GetComponent<SpriteRenderer>();
    EXPECT_EQ(moon->color, Player().moonColors[0]) << "the menu shows the next Moon colour";
    EXPECT_EQ(Victories(), 1);
}

// Touches after the first do nothing; the idle hint taps on the astronaut before the touch.
TEST_F(Planet, TheIdleHintTapsTheAstronautAndOnlyTheFirstTouchCounts) {
    Open();
    Step(GameController::IDLE_TIME + 0.2f);
    ASSERT_EQ(Count({Ev("hint"), Field("kind", "click")}), 1);
    Tap(FACE);
    Step(0.5f);
    Tap("States/Planet/AstronautProfile");
    Step(0.5f);
    EXPECT_EQ(Sfx("Step1"), 1);
    Step(GameController::IDLE_TIME + 1);
    EXPECT_EQ(Count({Ev("hint"), Field("kind", "click")}), 1) << "no hint once walking";
}

struct Look {
    AstronautType astronaut;
    int playerColor;
};
void PrintTo(const Look& l, std::ostream* os) {
    *os << AstronautTypeName(l.astronaut) << "Colour" << l.playerColor;
}

class PlanetLook : public Planet, public ::testing::WithParamInterface<Look> {};

// Both figures wear the chosen animal's head only, every suit sprite takes the player colour, and
// the face and the flag keep their own.
TEST_P(PlanetLook, OnlyTheChosenAnimalInTheSuitColourWithTheFlagInItsOwn) {
    const Look& l = GetParam();
    Open(1024, 768, Profile(l.astronaut, 0, l.playerColor));
    Color suit = Player().PlayerColor();
    for (Node* figure : {&Controller().AstronautFace(), &Controller().AstronautProfile()}) {
        Node& head = *figure->Find("Head");
        for (const auto& h : head.Children())
            EXPECT_EQ(h->ActiveSelf(), h->name == AstronautTypeName(l.astronaut)) << h->Path();
        int suitSprites = 0;
        figure->Visit([&](Node& n) {
            if (n.name == "Head" || n.name == "Flag") return false;
            if (auto* sprite = n.GetComponent<SpriteRenderer>()) {
                EXPECT_EQ(sprite->color, suit) << n.Path();
                ++suitSprites;
            }
            return true;
        });
        EXPECT_GT(suitSprites, 3) << figure->Path();
        for (Node* own : {&head, figure->Find("Body/RightHand/Cubit/Fingers/Flag")}) {
            if (!own) continue;
            own->Visit([&](Node& n) {
                if (auto* sprite = n.GetComponent<SpriteRenderer>(); sprite && suit != Color{1, 1, 1, 1}) {
                    EXPECT_NE(sprite->color, suit) << n.Path() << " keeps its own colours";
                }
                return true;
            });
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, PlanetLook,
                         ::testing::Values(Look{AstronautType::Dog1, 1}, Look{AstronautType::Cat3, 2},
                                           Look{AstronautType::Monkey2, 3}, Look{AstronautType::Dog3, 0}),
                         mj::testing::PrintedName());

// Left with the home button at any moment of the walk, the planting or the pause, the next visit
// starts clean and no colour moves on.
enum class Phase { Walking, Planting, Pausing };
struct Moment {
    Phase phase;
    float seconds;  // into the phase
};
void PrintTo(const Moment& m, std::ostream* os) {
    static const char* const NAMES[] = {"Walking", "Planting", "Pausing"};
    *os << NAMES[int(m.phase)] << int(m.seconds * 10) << "Tenths";
}

class PlanetLeftEarly : public Planet, public ::testing::WithParamInterface<Moment> {};

TEST_P(PlanetLeftEarly, TheNextVisitStartsCleanAndNoColourMoves) {
    const Moment& m = GetParam();
    Open(1024, 768, Profile(AstronautType::Cat1, 2, 1));
    Tap(FACE);
    if (m.phase == Phase::Planting) Step(C::ASTRONAUT_WALK_TIME);
    if (m.phase == Phase::Pausing) {
        StepUntilPlanted();
        ASSERT_EQ(Victories(), 1);
    }
    Step(m.seconds);
    PressHome();
    Step(SWITCH);
    ASSERT_EQ(State(), "MainMenuState");
    EXPECT_FALSE(Manager().soundManager->sfxChannel->IsPlaying()) << "the footsteps end with the visit";
    Step(C::MENU_DELAY + 1);
    EXPECT_EQ(State(), "MainMenuState") << "the pending return does not switch again";
    EXPECT_EQ(Player().moonColor, 2);
    EXPECT_EQ(Player().playerColor, 1);
    EXPECT_EQ(Count({Ev("save")}), 0);

    EnterFromMenu();
    if (Find("AdsOverlay/Interstitial").ActiveSelf()) CloseAd();
    Step(SWITCH);
    ExpectCleanStart();
    Tap(FACE);
    EXPECT_TRUE(Controller().AstronautProfile().ActiveSelf()) << "the new visit plays";
    EXPECT_EQ(ProfileAnimator().CurrentState(), "Walk");
}

INSTANTIATE_TEST_SUITE_P(Moments, PlanetLeftEarly,
                         ::testing::Values(Moment{Phase::Walking, 0.5f}, Moment{Phase::Walking, 1.9f},
                                           Moment{Phase::Planting, 0.3f}, Moment{Phase::Planting, 0.7f},
                                           Moment{Phase::Pausing, 0.1f}, Moment{Phase::Pausing, 2.3f}),
                         mj::testing::PrintedName());

// The astronaut a child touches is a finger wide at least, and the point the hint taps (its place)
// lies inside what it touches.
TEST_F(Planet, TheAstronautIsAFingerWideTargetAroundItsPlace) {
    Open();
    auto* collider = Controller().AstronautFace().GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    Rect box = collider->WorldBounds();
    EXPECT_GE(std::min(box.w, box.h), 1.8f);
    Vec3 place = Controller().AstronautFace().Position();
    EXPECT_TRUE(collider->Contains(place.xy()));
    EXPECT_EQ(Platform().physics->HitTest(place.xy()), &Controller().AstronautFace()) << "nothing covers it";
}
