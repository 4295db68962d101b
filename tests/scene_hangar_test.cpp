/*
 * Plays the hangar by simulated touch: pick a rocket on the carousel, drag its parts onto the
 * outlines on offer, then read the result from the controller, the nodes and the recorded trace.
 * Enter has to run before Choose, and Choose before an outline is looked up, because no outline is
 * on offer while choosing. Hold leaves the finger down so that a test can look at a part in
 * mid-drag, and Release or an Up event of the test's own ends the drag. Time moves through
 * explicit steps, so the waits are tied to the scene's animation lengths.
 */
#include <nlohmann/json.hpp>

#include <string>

#include "UI/BaseUIManager.h"
#include "UI/Elements/EngineeringPage.h"
#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "hangar_fixture.h"
#include "physics/Collider.h"
#include "scenes/engineering/EngineeringController.h"
#include "shell/PlayerController.h"
#include "ui/Image.h"
#include "ui/Label.h"

using namespace mj;

namespace {

// The real hangar reached through the menu's play button, with helpers that drag like a finger.
class Hangar : public mj::testing::HangarFixture {
  protected:
    void Enter(int width = 1024, int height = 768) {
        Start(width, height);
        EnterHangar();
    }
    // The cast is unchecked, so call this only while the hangar is the current state; after home
    // has been tapped and the menu is in, the current controller is another one.
    EngineeringController& Controller() {
        return *static_cast<EngineeringController*>(States().CurrentController());
    }

    // Steps the carousel to the ship with the right arrow, then selects it and waits for the parts.
    void Choose(int index) {
        // The index counts from zero and equals the number of taps: Choose(2) taps right twice and
        // ends on Ship3. This relies on the carousel standing at the first ship.
        for (int i = 0; i < index; ++i) {
            Tap(std::string(CAROUSEL) + "/Right");
            Step(1.1f);
        }
        Tap(std::string(CAROUSEL) + "/Select");
        Step(1.9f);
    }
    Vec2 Screen(Vec3 world) {
        Vec3 p = engine->GetCamera().WorldToScreen(world);
        return {p.x, p.y};
    }
    // Aims at the middle of the collider instead of the node's position, so the press hits the
    // node even where the two differ.
    static Vec3 Grab(const Node& node) {
        Vec2 c = node.GetComponent<Collider>()->WorldBounds().Center();
        return {c.x, c.y, 0};
    }
    // Presses on the node and moves the finger so the node hangs over `to`; the finger stays down.
    void Hold(Node& node, Vec3 to, int frames = 8) {
        Vec2 from = Screen(Grab(node));
        // A held node hangs STICK_Y_OFFSET away from the finger in y, so the finger's end point is
        // shifted back by that much. The subtraction is done in world units, before the conversion
        // to pixels.
        Vec2 end = Screen(to - Vec3{0, EngineeringController::STICK_Y_OFFSET, 0});
        Press(from);
        // Starts at 1 because the press above already covers the starting point. With 8 frames the
        // moves go to 1/8, 2/8 and so on, and the last lands exactly on the end point.
        for (int i = 1; i <= frames; ++i)
            Press(from + (end - from) * (float(i) / float(frames)), PointerEvent::Kind::Move);
    }
    // Lifts the finger at the world's origin, not where it last was. A test that needs the finger
    // to lift in place has to send its own Up.
    void Release() { Press(Screen({0, 0, 0}), PointerEvent::Kind::Up); }
    void DragOnto(Node& node, Node& outline) {
        Hold(node, outline.Position());
        Release();
    }

    // The node that fills the outline on offer: a part of the ship, or a hose for a tank.
    Node& PartFor(const EngineeringContourElement& outline) {
        // Matches by type and takes the first part not yet assembled. Throwing when none fits ends
        // the test here, with a clear reason.
        for (EngineeringElement* e : Controller().Elements())
            if (!e->isAssembled && e->engineeringElementType == outline.engineeringElementType)
                return *e->node;
        throw std::runtime_error("no part for the outline");
    }
    // Hoses are passed over too, because they slide in near the end of the build and are no
    // ordinary parts to drag at the start.
    Node& Wrong(const EngineeringContourElement& outline) {
        for (EngineeringElement* e : Controller().Elements())
            if (!e->isAssembled && e->engineeringElementType != outline.engineeringElementType &&
                e->engineeringElementType != EngineeringElementType::LeftTank &&
                e->engineeringElementType != EngineeringElementType::RightTank)
                return *e->node;
        throw std::runtime_error("no wrong part");
    }
    static int Order(const Node& node) { return node.GetComponentInChildren<SpriteRenderer>()->sortingOrder; }
    float Bar() { return Page().ProgressBarFill().fillAmount; }
};

TEST_F(Hangar, ChoosingSavesTheRocketAndFadesItsPartsIn) {
    Enter();
    EXPECT_TRUE(Active(CAROUSEL));
    EXPECT_FALSE(Active("States/EngineeringHangar/Ship")) << "only pictures while choosing";
    Choose(2);
    EXPECT_EQ(Manager().playerController->shipType, ShipType::Ship3);
    EXPECT_EQ(Count({Ev("save"), "shipType"}), 1);
    EXPECT_FALSE(Active(CAROUSEL));
    EXPECT_FALSE(Active("States/EngineeringHangar/Scroll"));
    EXPECT_TRUE(Active("States/EngineeringHangar/Ship/Ship3"));
    EXPECT_FALSE(Active("States/EngineeringHangar/Ship/Ship1"));
    for (EngineeringElement* e : Controller().Elements())
        EXPECT_FLOAT_EQ(e->spriteRenderer->color.a, 1) << e->node->Path();
    ASSERT_TRUE(Controller().CurrentContour());
    // The outline on offer has already left the waiting queue, hence the one added.
    EXPECT_EQ(Controller().ElementsCount(), int(Controller().ContoursWaiting()) + 1);
}

TEST_F(Hangar, TouchesWhileChoosingDoNothing) {
    Enter();
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{-6, -3, 0}, Vec3{6, 3, 0}}) {
        Press(Screen(at));
        Press(Screen(at), PointerEvent::Kind::Up);
    }
    Step(4);
    EXPECT_TRUE(Active(CAROUSEL));
    EXPECT_FALSE(Controller().CurrentContour());
    EXPECT_EQ(Count({Ev("save")}), 0);
    EXPECT_EQ(Count({Ev("hint")}), 0) << "no hint before a rocket is chosen";
}

// Every rocket, dragged part by part in the order the outlines come: the bar climbs by one
// element each landing, both tanks fill and the school follows.
TEST_F(Hangar, EveryRocketCanBeBuiltAndFuelledToReachTheSchool) {
    for (int ship = 0; ship < 6; ++ship) {
        SCOPED_TRACE("ship " + std::to_string(ship + 1));
        // The sound count further down is per rocket, so records of the previous build must go
        // first.
        trace.clear();
        Enter();
        Choose(ship);
        int total = Controller().ElementsCount();
        // Counts from 1 because the number serves twice: it is the sorting order expected of the
        // outline, and the bar's numerator. With 10 elements the third landing should show 0.3.
        for (int landed = 1; landed <= total; ++landed) {
            ASSERT_TRUE(Controller().CurrentContour()) << "landing " << landed;
            // A copy, since landing the part moves the controller on to another outline while this
            // one is still needed.
            EngineeringContourElement outline = *Controller().CurrentContour();
            Node& part = PartFor(outline);
            EXPECT_EQ(Order(*outline.node), landed) << "outline order";
            Hold(part, outline.node->Position());
            EXPECT_TRUE(part.layer == 2) << "lands while the finger is still down";
            Release();
            Step(0.6f);
            EXPECT_NEAR(Bar(), float(landed) / float(total), 1e-4f);
            EXPECT_EQ(Order(part), landed) << "the part takes its outline's order";
            // The last two elements are the hoses. Each must finish its slide before the next pass
            // can grab it; after the final landing there is no such wait, which keeps the timing
            // below exact.
            if (landed == total - 2 || landed == total - 1) Step(2.5f);  // a hose slides in
        }
        EXPECT_EQ(Count({Ev("sfx"), Field("name", "FillFuel")}), 2);
        // With the 0.6 s already stepped this makes 6.1 s since the last landing, just short of
        // 5.25 + 1 = 6.25 s. One more second brings it to 7.1 s, past the switch.
        Step(5.5f);
        EXPECT_EQ(State(), "EngineeringState") << "the right tank fills for 5.25 s, then a second's pause";
        Step(1);
        EXPECT_EQ(State(), "SchoolState");
        engine.reset();
    }
}

TEST_F(Hangar, AWrongPartIsRefusedAndFliesHomeWithoutPulsing) {
    Enter();
    Choose(0);
    EngineeringContourElement outline = *Controller().CurrentContour();
    Node& wrong = Wrong(outline);
    // Read before the drag, because afterwards the node's position no longer tells where home is.
    Vec3 home = wrong.Position();
    Hold(wrong, outline.node->Position());
    EXPECT_EQ(Order(wrong), 20) << "held parts are drawn on top";
    // Layer 2 marks a landed part, so this shows the refusal while the part is right over the
    // outline.
    EXPECT_NE(wrong.layer, 2);
    Release();
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Lose1")}), 1);
    Step(3);
    EXPECT_NEAR(wrong.Position().x, home.x, 1e-3f);
    EXPECT_NEAR(wrong.Position().y, home.y, 1e-3f);
    EXPECT_EQ(Order(wrong), 10);
    EXPECT_EQ(wrong.LocalScale().x, 1) << "a wrong part does not pulse";
    EXPECT_NE(PartFor(outline).LocalScale().x, 1) << "the right part still pulses";
}

TEST_F(Hangar, APartLetGoShortFliesHomeSilentlyAndPulsesAgain) {
    Enter();
    Choose(0);
    EngineeringContourElement outline = *Controller().CurrentContour();
    Node& part = PartFor(outline);
    Vec3 home = part.Position();
    // Goes 30% of the way: from x = -5 towards x = 5 the part would stop at -2. The fraction has
    // to stay small enough that the outline does not take the part.
    Hold(part, home + (outline.node->Position() - home) * 0.3f);
    EXPECT_EQ(part.LocalScale().x, 1) << "picking stops the pulse";
    Release();
    Step(3);
    // Unlike a wrong part dropped on the outline, a right part let go on the way makes no losing
    // sound.
    EXPECT_EQ(Count({Ev("sfx"), Field("name", "Lose1")}), 0);
    EXPECT_NEAR(part.Position().x, home.x, 1e-3f);
    EXPECT_NE(part.LocalScale().x, 1) << "pulses again at home";
    EXPECT_EQ(Order(part), 10);
}

TEST_F(Hangar, PickingAPartFlyingHomeStopsItWhereItIs) {
    Enter();
    Choose(0);
    EngineeringContourElement outline = *Controller().CurrentContour();
    Node& part = PartFor(outline);
    Vec3 home = part.Position();
    Vec3 away = home + (outline.node->Position() - home) * 0.5f;
    Hold(part, away);
    Release();
    // Short enough that the flight home is still running when the part is pressed again.
    Step(0.1f);
    Vec3 midway = part.Position();
    Press(Screen(Grab(part)));
    ASSERT_EQ(Controller().HeldElement() ? Controller().HeldElement()->node : nullptr, &part);
    // Were the flight still running, a whole second would carry the part well away from where it
    // was caught. Only x is compared, because being held shifts the part in y.
    Step(1);
    EXPECT_NEAR(part.Position().x, midway.x, 0.05f) << "the flight home is over: it hangs at the finger";
    Release();
}

TEST_F(Hangar, TheHintShowsTheMoveFromThePartsHomeToTheOutline) {
    Enter();
    Choose(0);
    EngineeringContourElement outline = *Controller().CurrentContour();
    Node& part = PartFor(outline);
    Vec3 home = part.Position();
    Hold(part, home + Vec3{0.5f, 0.5f, 0});
    // Lifts the finger exactly where Hold left it, with the same offset taken off, instead of at
    // the origin as Release does.
    Press(Screen(home + Vec3{0.5f, 0.5f - EngineeringController::STICK_Y_OFFSET, 0}), PointerEvent::Kind::Up);
    Step(0.1f);
    // Catches the part again while it is away from home, so a hint starting from the part's
    // current or last picked position would fail the checks below.
    Hold(part, home + Vec3{1, 1, 0});  // held away from home: the hint still starts at home
    Step(3.5f);
    int hints = 0;
    // Goes through the whole trace, so each hint shown has to give the same move, not just the
    // latest.
    for (const std::string& line : trace) {
        auto record = nlohmann::json::parse(line);
        if (record["ev"] != "hint") continue;
        ++hints;
        EXPECT_EQ(record["kind"], "move");
        EXPECT_NEAR(record["from"][0].get<float>(), home.x, 1e-3f) << "from the home position";
        EXPECT_NEAR(record["from"][1].get<float>(), home.y, 1e-3f);
        EXPECT_NEAR(record["to"][0].get<float>(), outline.defaultPosition.x, 1e-3f);
        EXPECT_NEAR(record["to"][1].get<float>(), outline.defaultPosition.y, 1e-3f);
    }
    // Without this the test would pass when no hint came at all, as the loop would have checked
    // nothing.
    EXPECT_GE(hints, 1);
}

TEST_F(Hangar, AHoseTouchedWhileSlidingInIsIgnoredUntilItArrives) {
    Enter();
    Choose(4);
    // Lands part after part until the first hose is on its way. The assertion after the loop ends
    // the test if no slide is running by then.
    while (Controller().ContoursWaiting() > 2 ||
           Controller().CurrentContour()->engineeringElementType != EngineeringElementType::LeftTank) {
        if (Controller().IsPipeSliding()) break;
        EngineeringContourElement outline = *Controller().CurrentContour();
        DragOnto(PartFor(outline), *outline.node);
        Step(0.6f);
    }
    ASSERT_TRUE(Controller().IsPipeSliding());
    Node& hose = Find("States/EngineeringHangar/LeftPipe");
    Step(0.3f);
    // Presses the hose where it is at this moment of the slide, so being ignored cannot be put
    // down to a missed touch.
    Press(Screen(Grab(hose)));
    EXPECT_EQ(Controller().HeldElement(), nullptr);
    Release();
    Step(2);
    EXPECT_FALSE(Controller().IsPipeSliding()) << "the slide completed";
    ASSERT_TRUE(Controller().CurrentContour());
    EXPECT_EQ(Controller().CurrentContour()->engineeringElementType, EngineeringElementType::LeftTank);
}

TEST_F(Hangar, LeavingMidAssemblyAndComingBackStartsClean) {
    Enter();
    Choose(3);
    EngineeringContourElement outline = *Controller().CurrentContour();
    Node& landed = PartFor(outline);
    Vec3 home = landed.Position();
    DragOnto(landed, *outline.node);
    Step(1);
    Tap(HOME);
    Step(3);
    EXPECT_EQ(State(), "MainMenuState");
    // The node outlives the visit, so what assembly changed on it has to be undone on leaving:
    // position, active flag and the layer, back from 2 to 0.
    EXPECT_NEAR(landed.Position().x, home.x, 1e-4f);
    EXPECT_FALSE(landed.ActiveSelf());
    EXPECT_EQ(landed.layer, 0);
    Tap(PLAY);
    CloseAd();
    Step(2.5f);
    EXPECT_EQ(Find(std::string(CAROUSEL) + "/Table/ShipName").GetComponent<Label>()->text, "Ship1");
    EXPECT_FLOAT_EQ(Bar(), 0);
    auto& scroll = Find("States/EngineeringHangar/Scroll");
    EXPECT_EQ(scroll.Children().back()->name, "ScrollShip1") << "the first rocket is in the middle, on top";
    EXPECT_EQ(landed.GetComponentInChildren<SpriteRenderer>()->color.a, 0) << "parts hidden until chosen";
    // Picks another rocket than before, so outlines or counts kept from the fourth one would show
    // up here.
    Choose(0);
    Node& outlines = Find("States/EngineeringHangar/Ship/Ship1/Countour");
    ASSERT_TRUE(Controller().CurrentContour());
    // Outlines are offered in the order of their nodes under the parent, so the first child must
    // come first.
    EXPECT_EQ(Controller().CurrentContour()->node, outlines.Children().front().get())
        << "from the first outline";
    EXPECT_EQ(Controller().ElementsCount(), int(outlines.ChildCount()));
    EXPECT_FLOAT_EQ(Bar(), 0);
}

}  // namespace
