#include <cmath>
#include <string>

#include "UI/Elements/CosmodromePage.h"
#include "core/Camera.h"
#include "fx/ParticleEmitter.h"
#include "param_name.h"
#include "scene_fixture.h"
#include "scenes/cosmodrome/CosmodromeAstronautElement.h"
#include "scenes/cosmodrome/CosmodromeController.h"
#include "scenes/cosmodrome/CosmodromePipeElement.h"
#include "scenes/cosmodrome/CosmodromeShipElement.h"

using namespace mj;

namespace {

constexpr const char* PAD = "States/Cosmodrome";

class Cosmodrome
    : public mj::testing::SceneFixture<JourneyStop::Cosmodrome, CosmodromeController, CosmodromePage> {
  protected:
    using C = CosmodromeController;

    std::string Rocket() { return std::string(PAD) + "/Ship/Ship1"; }
    std::string At(const char* name) { return std::string(PAD) + "/" + name; }
    Node& Head() { return Find(Rocket() + "/Head"); }
    float HeadAngle() {
        float z = std::fmod(Head().Rotation().z, 360.0f);
        return z > 180 ? z - 360 : (z < -180 ? z + 360 : z);
    }
    Vec2 ScreenOf(Vec3 world) {
        Vec3 p = engine->GetCamera().WorldToScreen(world);
        return {p.x, p.y};
    }
    // The finger for which the held point (50 px above it) is the world point.
    Vec2 FingerFor(Vec3 world) { return ScreenOf(world) - Vec2{0, C::OFFSET}; }
    void PressOn(const std::string& path) {
        auto at = engine->NodeScreenPosition(path);
        ASSERT_TRUE(at) << path;
        Press(*at);
    }
    void HoldAt(Vec3 world) { Press(FingerFor(world), PointerEvent::Kind::Move); }
    void Release() { Press(FingerFor({0, 0, 0}), PointerEvent::Kind::Up); }
    // Carries what the press took until its held point is at world, then lets go.
    void Carry(const std::string& path, Vec3 world, float lift = 0) {
        PressOn(path);
        Vec3 target = world - Vec3{0, lift, 0};
        for (int i = 0; i < 3; ++i) HoldAt(target);
        Release();
    }
    int Sfx(const char* name) { return Count({Ev("sfx"), Field("name", name)}); }

    // Each step the way a child plays it, from the current one up to the start of step `step`.
    void PlayUpTo(int step) {
        while (Controller().CurrentStep() < step) {
            int now = Controller().CurrentStep();
            PlayStep(now);
            ASSERT_GT(Controller().CurrentStep(), now) << "step " << now << " did not end";
        }
    }
    void PlayStep(int step) {
        switch (step) {
            case 1:
            case 3:
                Tap(Rocket());
                WaitFor([&] { return Controller().CurrentStep() > step; }, 3);
                break;
            case 2:
                Carry(At("AstronautFace"), Find(Rocket()).Position(),
                      CosmodromeAstronautElement::STICK_Y_OFFSET);
                WaitFor([&] { return Controller().CurrentStep() > step; }, 20);
                break;
            case 4:
                FuelAndTakeOff();
                break;
            case 5:
                Push("Tower");
                break;
            case 6:
                Push("Trap");
                break;
            default:
                break;
        }
    }
    void WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / STEP) && !done(); ++i) Step(STEP);
    }
    void FuelAndTakeOff() {
        auto& pipes = static_cast<CosmodromePipeElement&>(Controller().Pipes());
        WaitFor([&] { return pipes.Hose(PipeType::PipeLeft).canDrag; }, 5);
        Carry(At("PipeLeft"), Find(Rocket() + "/Body/LeftTank").Position());
        WaitFor([&] { return pipes.Hose(PipeType::PipeRight).canDrag; }, 10);
        Carry(At("PipeRight"), Find(Rocket() + "/Body/RightTank").Position());
        WaitFor([&] { return pipes.Hose(PipeType::PipeLeft).canDrag; }, 10);
        Tap(At("PipeLeft"));
        WaitFor([&] { return pipes.PipesReset() == 1; }, 5);
        Step(CosmodromePipeElement::TOUCH_END_LOCK_TIME + 0.1f);
        Tap(At("PipeRight"));
        WaitFor([&] { return Controller().CurrentStep() == 5; }, 5);
    }
    void Push(const char* name) {
        int step = Controller().CurrentStep();
        Carry(At(name), Find(At((std::string(name) + "Holder").c_str())).Position());
        WaitFor([&] { return Controller().CurrentStep() > step; }, 5);
    }
    // Which elements may be used now, as a string of initials (ship, astronaut, pipes, tower, trap).
    std::string Usable() {
        std::string usable;
        const char* initials = "SAPTR";
        for (size_t i = 0; i < Controller().Elements().size(); ++i)
            if (Controller().Elements()[i]->CanUse) usable += initials[i];
        return usable;
    }
};

}  // namespace

// Before the scene is in view nothing may be used; then one element a step, in order.
TEST_F(Cosmodrome, TheStepsComeInOrderAndOnlyTheirElementIsUsable) {
    Start(1024, 768, "", JourneyStop::Cosmodrome);
    Step(FADE + 0.5f);  // the pad shows behind the clearing overlay
    Tap(Rocket());
    EXPECT_NEAR(HeadAngle(), 0, 1e-3f) << "no element is usable during the fade";
    Step(FADE);
    const char* usable[] = {"", "S", "A", "S", "P", "T", "R", ""};
    for (int step = 1; step <= 7; ++step) {
        PlayUpTo(step);
        ASSERT_EQ(Controller().CurrentStep(), step);
        EXPECT_EQ(Usable(), usable[step]) << "step " << step;
    }
}

// A press on an element of another step holds nothing, and the release clears any hold.
TEST_F(Cosmodrome, APressOutOfTurnHoldsNothing) {
    Open();
    for (const char* other : {"AstronautFace", "Tower", "Trap", "PipeLeft"}) {
        PressOn(At(other));
        EXPECT_EQ(Controller().Held(), nullptr) << other;
        Release();
    }
    Vec3 face = Find(At("AstronautFace")).Position();
    Carry(At("AstronautFace"), {0, 0, 0});
    EXPECT_EQ(Find(At("AstronautFace")).Position().x, face.x) << "the astronaut waits its turn";
    PressOn(Rocket());
    EXPECT_EQ(Controller().Held(), &Controller().Ship());
    Release();
    EXPECT_EQ(Controller().Held(), nullptr);
}

// The head swings open to -150 and shut to 0, 2 s each at an even pace; taps meanwhile do nothing.
TEST_F(Cosmodrome, TheHeadOpensAndClosesInTwoSecondsAndIgnoresTapsWhileTurning) {
    Open();
    Tap(Rocket());
    EXPECT_EQ(Sfx("OpenCloseRocket"), 1);
    Step(1.0f - 2 * STEP);
    EXPECT_NEAR(HeadAngle(), -75, 2.0f) << "halfway at an even pace";
    Tap(Rocket());
    EXPECT_EQ(Sfx("OpenCloseRocket"), 1) << "a tap while it turns is ignored";
    Step(1.1f);
    EXPECT_FLOAT_EQ(HeadAngle(), -150);
    EXPECT_EQ(Controller().CurrentStep(), 2);
    PlayUpTo(3);
    Tap(Rocket());
    Step(2.1f);
    EXPECT_NEAR(HeadAngle(), 0, 1e-4f);
    EXPECT_EQ(Controller().CurrentStep(), 4);
    Tap(Rocket());
    EXPECT_EQ(Sfx("OpenCloseRocket"), 2) << "shut for good";
}

// The astronaut is held 50 px above the finger and one unit above that; it goes home when let go
// short of the rocket, and on reaching it glides home before its side view walks, climbs and rides down.
TEST_F(Cosmodrome, TheAstronautIsCarriedAboveTheFingerThenWalksUpAndRidesTheLift) {
    Open();
    PlayUpTo(2);
    Node& face = Find(At("AstronautFace"));
    Node& profile = Find(At("AstronautProfile"));
    Vec3 home = face.Position();
    PressOn(At("AstronautFace"));
    Vec2 finger{300, 200};
    Press(finger, PointerEvent::Kind::Move);
    Press(finger, PointerEvent::Kind::Move);
    Vec3 held = engine->GetCamera().ScreenToWorld({finger.x, finger.y + C::OFFSET, 10});
    EXPECT_NEAR(face.Position().x, held.x, 1e-3f);
    EXPECT_NEAR(face.Position().y, held.y + CosmodromeAstronautElement::STICK_Y_OFFSET, 1e-3f);
    Release();
    Step(2);
    EXPECT_NEAR((face.Position() - home).Length(), 0, 1e-3f) << "home again";

    Carry(At("AstronautFace"), Find(Rocket()).Position(), CosmodromeAstronautElement::STICK_Y_OFFSET);
    EXPECT_TRUE(face.ActiveSelf()) << "it first glides home";
    WaitFor([&] { return profile.ActiveSelf(); }, 3);
    Step(STEP);
    EXPECT_FALSE(face.ActiveSelf());
    EXPECT_NEAR((profile.Position() - home).Length(), 0, 0.2f)
        << "the side view starts where the front stood";
    EXPECT_EQ(Sfx("MetalStep"), 1);
    EXPECT_EQ(Sfx("Elevator"), 0);
    const Vec3 top = CosmodromeAstronautElement::STAIRS_PATH[2];
    WaitFor([&] { return Sfx("Elevator") == 1; }, 15);
    EXPECT_NEAR(profile.Position().x, top.x, 0.1f);
    EXPECT_NEAR(profile.Position().y, top.y, 0.1f) << "the lift starts at the top of the stairs";
    WaitFor([&] { return Controller().CurrentStep() == 3; }, 5);
    EXPECT_FALSE(profile.ActiveSelf()) << "inside the rocket";
}

// Both hoses plug in and fill in turn, then come off one at a time; a hose back on its holder can
// not be taken off again, so the step needs both.
TEST_F(Cosmodrome, BothHosesMustComeOffAndAHoseOnItsHolderStaysThere) {
    Open();
    PlayUpTo(4);
    auto& pipes = static_cast<CosmodromePipeElement&>(Controller().Pipes());
    WaitFor([&] { return pipes.Hose(PipeType::PipeLeft).canDrag; }, 5);
    EXPECT_FALSE(pipes.Hose(PipeType::PipeRight).canDrag) << "the right hose waits for the left fill";
    Carry(At("PipeRight"), Find(Rocket() + "/Body/LeftTank").Position());
    EXPECT_FALSE(pipes.Hose(PipeType::PipeRight).isConnected);
    Carry(At("PipeLeft"), Find(Rocket() + "/Body/RightTank").Position());
    EXPECT_FALSE(pipes.Hose(PipeType::PipeLeft).isConnected) << "each hose fits only its own tank";
    Step(1);
    Carry(At("PipeLeft"), Find(Rocket() + "/Body/LeftTank").Position());
    EXPECT_TRUE(pipes.Hose(PipeType::PipeLeft).isConnected);
    EXPECT_EQ(Sfx("FillFuel"), 1);
    WaitFor([&] { return pipes.Hose(PipeType::PipeRight).canDrag; }, 10);
    Carry(At("PipeRight"), Find(Rocket() + "/Body/RightTank").Position());
    WaitFor([&] { return pipes.Hose(PipeType::PipeLeft).canDrag; }, 10);

    Tap(At("PipeLeft"));
    EXPECT_EQ(Sfx("HoseDisconnect"), 1);
    WaitFor([&] { return pipes.PipesReset() == 1; }, 5);
    EXPECT_EQ(Sfx("Stream"), 1);
    EXPECT_TRUE(Find(At("SmokeShutdownLeft")).GetComponent<ParticleEmitter>()->IsPlaying());
    Step(CosmodromePipeElement::TOUCH_END_LOCK_TIME + 0.1f);
    Tap(At("PipeLeft"));
    Step(2);
    EXPECT_EQ(pipes.PipesReset(), 1) << "the hose on its holder stays there";
    EXPECT_EQ(Controller().CurrentStep(), 4) << "the right hose is still on the rocket";
    Tap(At("PipeRight"));
    WaitFor([&] { return Controller().CurrentStep() == 5; }, 5);
    EXPECT_EQ(pipes.PipesReset(), 2);
}

// The tower and the trap move only sideways, and end exactly on their holders.
TEST_F(Cosmodrome, TheTowerAndTheTrapSlideSidewaysOntoTheirHolders) {
    Open();
    PlayUpTo(5);
    for (const char* name : {"Tower", "Trap"}) {
        Node& thing = Find(At(name));
        Node& holder = Find(At((std::string(name) + "Holder").c_str()));
        float row = thing.Position().y;
        PressOn(At(name));
        // A quarter of the way, short of the holder, and well above the row.
        Vec3 halfway = thing.Position() + (holder.Position() - thing.Position()) * 0.25f + Vec3{0, 3, 0};
        HoldAt(halfway);
        HoldAt(halfway);
        EXPECT_FLOAT_EQ(thing.Position().y, row) << name << " keeps its row";
        EXPECT_NEAR(thing.Position().x, halfway.x, 1e-3f) << name << " follows the finger's x";
        int step = Controller().CurrentStep();
        HoldAt(holder.Position());
        Release();
        WaitFor([&] { return Controller().CurrentStep() > step; }, 5);
        EXPECT_NEAR((thing.Position() - holder.Position()).Length(), 0, 1e-3f) << name;
    }
    EXPECT_EQ(Sfx("TowerMove"), 2);
}

// The rocket rises 0.4 s into the lift-off, its flames come 0.8 s later, and space follows once.
TEST_F(Cosmodrome, TheLiftOffAsksForSpaceExactlyOnce) {
    Open();
    PlayUpTo(7);
    Node& rocket = Find(Rocket());
    float ground = rocket.Position().y;
    EXPECT_EQ(Sfx("SpaceShuttleStartAndFlight"), 1);
    Step(0.3f);
    EXPECT_FLOAT_EQ(rocket.Position().y, ground);
    Step(0.3f);
    EXPECT_GT(rocket.Position().y, ground);
    EXPECT_FALSE(Find(Rocket() + "/FireLeft").ActiveSelf());
    Step(0.7f);
    EXPECT_TRUE(Find(Rocket() + "/FireLeft").ActiveSelf());
    WaitFor([&] { return State() == "SpaceState"; }, 20);
    Step(3);
    EXPECT_EQ(Count({Ev("state"), Field("name", "SpaceState")}), 1);
}

// Home at any step, then back: every element where it started, the rocket and astronaut the profile holds.
class CosmodromeHome : public Cosmodrome, public ::testing::WithParamInterface<int> {};

TEST_P(CosmodromeHome, ComingBackStartsClean) {
    PlayerController profile;
    profile.shipType = ShipType::Ship3;
    profile.astronautType = AstronautType::Cat2;
    Open(1024, 768, profile);
    std::string rocket = std::string(PAD) + "/Ship/Ship3";
    EXPECT_TRUE(Find(rocket).ActiveSelf());
    EXPECT_FALSE(Find(std::string(PAD) + "/Ship/Ship1").ActiveSelf());
    auto places = [&] {
        std::vector<Vec3> at;
        for (const char* name : {"AstronautFace", "PipeLeft", "PipeRight", "Tower", "Trap"})
            at.push_back(Find(At(name)).Position());
        at.push_back(Find(rocket).Position());
        return at;
    };
    std::vector<Vec3> before = places();
    // Ship3 is the one to play: the helpers speak of Ship1.
    int step = GetParam();
    if (step >= 2) {
        Tap(rocket);
        Step(2.1f);
    }
    if (step >= 3) {
        Carry(At("AstronautFace"), Find(rocket).Position(), CosmodromeAstronautElement::STICK_Y_OFFSET);
        Step(step == 3 ? 3.0f : 12.0f);
    }
    PressHome();
    Step(SWITCH);
    ASSERT_EQ(State(), "MainMenuState");
    EnterFromMenu();
    if (Find("AdsOverlay/Interstitial").ActiveSelf()) CloseAd();
    Step(SWITCH);
    EXPECT_EQ(Controller().CurrentStep(), 1);
    std::vector<Vec3> after = places();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR((after[i] - before[i]).Length(), 0, 1e-3f) << i;
    EXPECT_TRUE(Find(At("AstronautFace")).ActiveSelf());
    EXPECT_FALSE(Find(At("AstronautProfile")).ActiveSelf());
    EXPECT_TRUE(Find(At("AstronautFace/Head/Cat2")).ActiveSelf());
    EXPECT_NEAR(Find(rocket + "/Head").Rotation().z, 0, 1e-3f) << "the head is shut";
    EXPECT_FALSE(Find(rocket + "/FireLeft").ActiveSelf());
    EXPECT_FALSE(Find(rocket + "/SmokeTurbineLeft").GetComponent<ParticleEmitter>()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Steps, CosmodromeHome, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& caseInfo) {
                             return "AtStep" + std::to_string(caseInfo.param);
                         });
