/*
 * Plays visits to the school in simulated time and checks what the player would see, hear and have
 * saved. An animal button swaps the group on show; the first touch on a figure closes the choice,
 * saves the type, starts the wave and the scaling, slides the buttons away and leads to the gym
 * about three seconds later. Results are read from the scene's nodes, the controller, the page and
 * the trace of JSON records, which keeps growing unless a test clears it. Most waits are therefore
 * chosen to land just before or just after one of those moments, and changing a duration in the
 * scene can shift several tests.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "hangar_fixture.h"
#include "param_name.h"
#include "school_fixture.h"
#include "shell/InputComponent.h"
#include "shell/PlayerController.h"
#include "tween/Ease.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

using Names = std::vector<std::string>;
// Shown() is compared with these lists as a whole, so their order matters as much as their
// content.
const Names CATS{"Cat1", "Cat2", "Cat3"};
const Names DOGS{"Dog1", "Dog2", "Dog3"};
const Names MONKEYS{"Monkey1", "Monkey2", "Monkey3"};

class School : public mj::testing::SchoolFixture {
  protected:
    int SuccessSounds() { return Count({Ev("sfx"), "Success", "oneshot"}); }
    // Both conditions are needed: an animator that still names the hello state but has stopped
    // playing does not count as waving.
    bool Waves(const std::string& name) {
        auto* animator = Figure(name).GetComponent<Animator>();
        return animator->CurrentState() == SchoolAstronaut::HELLO_STATE && animator->IsPlaying();
    }
    float ArmAngle(const std::string& name) { return Figure(name).Find("RightArm")->LocalRotation().z; }
    // The animal buttons that show their ring.
    Names Marked() {
        // Asks each marker for its own flag, not whether it is visible, so a ring left on under a
        // hidden page is still reported. The names come in the fixed order Cat, Dog, Monkey, and
        // the list is empty when no ring is on.
        Names names;
        for (const char* button : {"Cat", "Dog", "Monkey"})
            if (Find(std::string(BUTTONS) + "/" + button + "/Marker").ActiveSelf()) names.push_back(button);
        return names;
    }
    // The saved profile sits in the trace record as a string of its own, so its quotes appear with
    // backslashes. The closing comma ends the number: without it, type 1 would also match a 10.
    int SavesOf(AstronautType type) {
        return Count({Ev("save"), R"(\"astronautType\":)" + std::to_string(int(type)) + ","});
    }
};

// An animal button and the figures it shows.
struct AnimalCase {
    const char* button;
    Names shown;
};

void PrintTo(const AnimalCase& c, std::ostream* os) {
    *os << c.button;
}

class SchoolAnimalButton : public School, public ::testing::WithParamInterface<AnimalCase> {};

// A figure, the button that shows it and the type the profile keeps.
struct FigureCase {
    const char* figure;
    const char* button;
    AstronautType type;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.figure;
}

class SchoolChoice : public School, public ::testing::WithParamInterface<FigureCase> {};

}  // namespace

TEST_F(School, OpensWithTheThreeCatsAndTheButtonsSlidIn) {
    Open();
    EXPECT_EQ(Shown(), CATS);
    EXPECT_FLOAT_EQ(Page().ButtonsParent().anchoredPosition.x, SchoolPage::BUTTONS_SHOWN_X);
    EXPECT_TRUE(Controller().canClick);
    EXPECT_FALSE(Controller().IsTimerLocked());
    // Goes through every type, so the figures of the two hidden groups must be at scale 1 as well.
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i) {
        std::string name = AstronautTypeName(AstronautType(i));
        EXPECT_EQ(Figure(name).LocalScale().x, 1) << name;
    }
}

// A waiting figure breathes: its head and arms bob while the figure's own node, which the school
// scales and places itself, stays exactly as the school left it.
TEST_F(School, WaitingFiguresBreatheAndLeaveTheirOwnNodeAlone) {
    Open();
    for (const std::string& name : CATS) {
        SCOPED_TRACE(name);
        Node& figure = Figure(name);
        // Copies taken before the frames run, so that each frame is compared with the start and a
        // slow drift can not pass.
        const Vec3 place = figure.LocalPosition(), scale = figure.LocalScale();
        const float head = figure.Find("Head")->LocalPosition().y;
        float lowest = head, highest = head;
        // Single frames catch the top and bottom of the bob, which longer steps could miss. A head
        // moving between 1.00 and 1.08 gives 0.08, inside the allowed 0.03 to 0.2.
        for (int frame = 0; frame < 90; ++frame) {
            Step(STEP);
            float y = figure.Find("Head")->LocalPosition().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            ASSERT_EQ(figure.LocalPosition(), place);
            ASSERT_EQ(figure.LocalScale(), scale);
        }
        EXPECT_GT(highest - lowest, 0.03f) << "the head bobs";
        EXPECT_LT(highest - lowest, 0.2f) << "gently";
        ASSERT_NE(figure.Find("Shadow"), nullptr) << "it stands on its shadow";
        EXPECT_LT(figure.Find("Shadow")->Position().y, figure.Find("LeftLeg/Shin")->Position().y);
    }
}

TEST_F(School, ThePanelWaitsParkedUntilTheSchoolIsShown) {
    Start();
    EXPECT_FLOAT_EQ(Page().ButtonsParent().anchoredPosition.x, SchoolPage::BUTTONS_PARKED_X);
    Step(SWITCH);
    EnterFromMenu();
    // Halfway through the slide: the shown place has the smaller x, so the panel comes in
    // leftwards and must be strictly between its two ends here. The next wait brings the time to
    // 1.1 s after the fade, when it must have arrived.
    Step(FADE + 0.5f);
    float x = Page().ButtonsParent().anchoredPosition.x;
    EXPECT_LT(x, SchoolPage::BUTTONS_PARKED_X) << "slides in while the overlay clears";
    EXPECT_GT(x, SchoolPage::BUTTONS_SHOWN_X);
    Step(0.6f);
    EXPECT_FLOAT_EQ(Page().ButtonsParent().anchoredPosition.x, SchoolPage::BUTTONS_SHOWN_X);
}

TEST_P(SchoolAnimalButton, ShowsThatAnimalAndASecondPressChangesNothing) {
    const AnimalCase& c = GetParam();
    Open();
    // In the Cat case this press is already a repeat, as the school opens on the cats.
    PressAnimal(c.button);
    EXPECT_EQ(Shown(), c.shown);
    PressAnimal(c.button);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(Controller().canClick) << "a button chooses no astronaut";
    EXPECT_EQ(Count({Ev("save")}), 0);
}

// The ring follows the group shown, from the first one, through a choice, and goes with the page.
TEST_P(SchoolAnimalButton, RingsThatAnimalsButtonAloneUntilThePageGoes) {
    const AnimalCase& c = GetParam();
    Open();
    EXPECT_EQ(Marked(), Names{"Cat"}) << "the school opens on the cats";
    PressAnimal(c.button);
    EXPECT_EQ(Marked(), Names{c.button});
    // The middle figure of the group, Dog2 for the Dog button. Home is pressed half a second
    // later, well before the gym switch is due.
    TouchFigure(c.shown[1]);
    Step(0.5f);
    EXPECT_EQ(Marked(), Names{c.button}) << "a choice keeps the ring";
    PressHome();
    ASSERT_EQ(State(), "MainMenuState");
    Step(SWITCH);
    // The page must be gone before the rings are read; as Marked() looks at the markers' own
    // flags, an empty list then means they were switched off and not just hidden with their
    // parent.
    ASSERT_FALSE(Active("UI/SchoolPage"));
    EXPECT_EQ(Marked(), Names{}) << "hiding the page clears it";
}

INSTANTIATE_TEST_SUITE_P(Animals, SchoolAnimalButton,
                         ::testing::Values(AnimalCase{"Dog", DOGS}, AnimalCase{"Cat", CATS},
                                           AnimalCase{"Monkey", MONKEYS}),
                         mj::testing::PrintedName());

// Every figure can be chosen, and is kept as the type it is named after.
TEST_P(SchoolChoice, TheTouchedFigureGrowsWavesIsSavedAndTheGymFollows) {
    const FigureCase& c = GetParam();
    Open();
    PressAnimal(c.button);
    // Drops the records of the opening and of the animal button, so the counts below belong to the
    // touch alone.
    trace.clear();
    TouchFigure(c.figure);
    EXPECT_EQ(SuccessSounds(), 9) << "one for every figure, shown or not";
    EXPECT_EQ(Manager().playerController->astronautType, c.type);
    EXPECT_EQ(SavesOf(c.type), 1) << "saved at once";
    EXPECT_EQ(Count({Ev("save")}), 1);
    EXPECT_TRUE(Waves(c.figure));
    EXPECT_FALSE(Controller().canClick);
    EXPECT_TRUE(Controller().IsTimerLocked());
    // Stops the test here if nothing was chosen, as the next line follows the pointer.
    ASSERT_TRUE(Controller().SelectedAstronaut());
    EXPECT_EQ(Controller().SelectedAstronaut()->node, &Figure(c.figure));

    // Long enough for the scaling to be over, so the figures are compared with their final scales,
    // hidden groups included.
    Step(0.7f);
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i) {
        std::string name = AstronautTypeName(AstronautType(i));
        float expected = name == c.figure ? SchoolController::SELECTED_SCALE : SchoolController::OTHER_SCALE;
        EXPECT_FLOAT_EQ(Figure(name).LocalScale().x, expected) << name;
        EXPECT_FLOAT_EQ(Figure(name).LocalScale().y, expected) << name;
        if (name != c.figure) {
            EXPECT_FALSE(Waves(name)) << name;
        }
    }
    // 2.8 s after the touch, just short of the three seconds; the 0.4 s that follow make it 3.2 s
    // and must bring the gym.
    Step(2.1f);
    EXPECT_EQ(State(), "SchoolState") << "the buttons slide away for a second, then two seconds' wait";
    EXPECT_FLOAT_EQ(Page().ButtonsParent().anchoredPosition.x, SchoolPage::BUTTONS_PARKED_X);
    Step(0.4f);
    EXPECT_EQ(State(), "GymState");
    // The number of saves is left open by now, but each one must carry the chosen type.
    EXPECT_EQ(SavesOf(c.type), Count({Ev("save")})) << "no other astronaut was saved";
}

INSTANTIATE_TEST_SUITE_P(Figures, SchoolChoice,
                         ::testing::Values(FigureCase{"Cat1", "Cat", AstronautType::Cat1},
                                           FigureCase{"Cat2", "Cat", AstronautType::Cat2},
                                           FigureCase{"Cat3", "Cat", AstronautType::Cat3},
                                           FigureCase{"Dog1", "Dog", AstronautType::Dog1},
                                           FigureCase{"Dog2", "Dog", AstronautType::Dog2},
                                           FigureCase{"Dog3", "Dog", AstronautType::Dog3},
                                           FigureCase{"Monkey1", "Monkey", AstronautType::Monkey1},
                                           FigureCase{"Monkey2", "Monkey", AstronautType::Monkey2},
                                           FigureCase{"Monkey3", "Monkey", AstronautType::Monkey3}),
                         mj::testing::PrintedName());

// The chosen figure grows and the others shrink over SCALE_TIME along the tweens' default ease, and
// all stand exactly at their scale once it is over.
TEST_F(School, TheFiguresScaleAlongTheEaseAndEndExactlyOnTheirScale) {
    Open();
    // The scale expected after a number of frames, going from 1 to the target. With a target of
    // 1.2, an eased progress of 0.5 gives 1 + 0.2 * 0.5 = 1.1.
    auto onTheCurve = [](int frame, float target) {
        float progress = float(frame) * STEP / SchoolController::SCALE_TIME;
        return 1 + (target - 1) * Evaluate(DEFAULT_EASE, progress);
    };
    // Adding a half rounds to the nearest frame; a quotient of 17.999 would otherwise be cut to
    // 17.
    const int lastFrame = int(SchoolController::SCALE_TIME / STEP + 0.5f);
    TouchFigure("Cat2");  // chosen on the press, the first of the tap's two frames
    // Counts frames from the touch, the tap's own two included. Each round steps only the
    // difference, so the first one runs 3 - 2 = 1 frame and the later ones three.
    int frame = 2;
    for (int at : {3, 6, 9, 12, 15}) {
        Step(float(at - frame) * STEP);
        frame = at;
        Vec3 chosen = Figure("Cat2").LocalScale(), other = Figure("Monkey3").LocalScale();
        EXPECT_NEAR(chosen.x, onTheCurve(frame, SchoolController::SELECTED_SCALE), 1e-5f)
            << "frame " << frame;
        EXPECT_EQ(chosen.y, chosen.x) << "frame " << frame;
        EXPECT_NEAR(other.x, onTheCurve(frame, SchoolController::OTHER_SCALE), 1e-5f) << "frame " << frame;
    }
    // Stops one frame short of the end, where both scales must still be on their way; this catches
    // a tween that finishes early.
    Step(float(lastFrame - 1 - frame) * STEP);
    EXPECT_LT(Figure("Cat2").LocalScale().x, SchoolController::SELECTED_SCALE) << "a frame before the end";
    EXPECT_GT(Figure("Monkey3").LocalScale().x, SchoolController::OTHER_SCALE);
    // The first wait completes the last frame, the second shows that nothing moves afterwards. The
    // comparison is exact on purpose: the end value has to be the constant itself, not a rounded
    // neighbour.
    for (float wait : {STEP, 0.5f}) {
        Step(wait);
        EXPECT_EQ(Figure("Cat2").LocalScale().x, SchoolController::SELECTED_SCALE);
        EXPECT_EQ(Figure("Cat2").LocalScale().y, SchoolController::SELECTED_SCALE);
        EXPECT_EQ(Figure("Monkey3").LocalScale().x, SchoolController::OTHER_SCALE);
    }
}

TEST_F(School, ASecondTouchOnAnyFigureIsIgnored) {
    Open();
    TouchFigure("Cat2");
    Step(0.2f);
    // Tries another figure and the chosen one, since they would fail differently: Cat1 would
    // change the profile and wave, while Cat2 would leave the type alone and show up as a second
    // save and more sounds.
    TouchFigure("Cat1");
    TouchFigure("Cat2");
    Step(0.7f);
    EXPECT_EQ(Manager().playerController->astronautType, AstronautType::Cat2);
    EXPECT_EQ(Count({Ev("save")}), 1);
    EXPECT_EQ(SuccessSounds(), 9 + 1) << "the school's nine and the one of the switch in";
    EXPECT_FLOAT_EQ(Figure("Cat1").LocalScale().x, SchoolController::OTHER_SCALE);
    EXPECT_FLOAT_EQ(Figure("Cat2").LocalScale().x, SchoolController::SELECTED_SCALE);
    EXPECT_FALSE(Waves("Cat1"));
}

TEST_F(School, AnAnimalButtonAfterTheChoiceStillSwapsTheGroupAndKeepsTheChoice) {
    Open();
    TouchFigure("Cat3");
    Step(0.2f);
    PressAnimal("Monkey");  // still on screen, sliding away
    EXPECT_EQ(Shown(), MONKEYS);
    // 1.5 s after the touch the one-second slide is over, but the switch to the gym is still
    // pending. The button can no longer be tapped there, so its click event is raised directly.
    Step(1.3f);
    // Off screen now; a press that still arrives during the wait counts the same.
    Find(std::string(BUTTONS) + "/Dog").GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Shown(), DOGS);
    EXPECT_FLOAT_EQ(Figure("Cat3").LocalScale().x, SchoolController::SELECTED_SCALE)
        << "hidden, still chosen";
    // Brings the time to 3.3 s after the touch: the two group changes must neither cancel nor
    // postpone the switch.
    Step(1.8f);
    EXPECT_EQ(State(), "GymState");
    EXPECT_EQ(Manager().playerController->astronautType, AstronautType::Cat3);
    EXPECT_EQ(Count({Ev("save")}), 1);
}

TEST_F(School, ATouchOnAFigureDuringTheFadeInCounts) {
    Start(1024, 768, "", JourneyStop::School);
    Step(FADE + 0.3f);
    ASSERT_GT(Manager().uiManager->Placeholder().color.a, 0.1f) << "the overlay is still clearing";
    TouchFigure("Cat1");
    EXPECT_EQ(Manager().playerController->astronautType, AstronautType::Cat1);
    EXPECT_FALSE(Controller().canClick);
    // The three seconds run from the touch and not from the end of the fade: still the school at
    // 2.7 s, the gym at 3.2 s.
    Step(2.7f);
    EXPECT_EQ(State(), "SchoolState");
    Step(0.5f);
    EXPECT_EQ(State(), "GymState");
}

// Nodes a touch may reach that are none of the nine figures.
struct StrayCase {
    const char* name;
    const char* path;
};

void PrintTo(const StrayCase& c, std::ostream* os) {
    *os << c.name;
}

class SchoolStrayTouch : public School, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(SchoolStrayTouch, IsIgnoredAndTheChoiceStaysOpen) {
    Open();
    Node& stray = Find(GetParam().path);
    // Raises the touch event by hand, so the controller meets nodes that a tap on the open school
    // might not reach, such as a group node or a part of another scene.
    InputComponent::OnTouch.Invoke(&stray, Vec3{100, 100, 0}, Vec3{});
    Step(0.5f);
    EXPECT_TRUE(Controller().canClick);
    EXPECT_FALSE(Controller().IsTimerLocked());
    EXPECT_EQ(Controller().SelectedAstronaut(), nullptr);
    EXPECT_EQ(Count({Ev("save")}), 0);
    EXPECT_FLOAT_EQ(Figure("Cat2").LocalScale().x, 1);
    // Shows that input was live all along; without it the test would also pass if touches did
    // nothing whatever.
    TouchFigure("Cat2");
    EXPECT_EQ(Manager().playerController->astronautType, AstronautType::Cat2) << "a figure still chooses";
}

// The head is part of Cat2 and still must not choose it: what counts is the figure's own node, not
// one of its children.
INSTANTIATE_TEST_SUITE_P(Nodes, SchoolStrayTouch,
                         ::testing::Values(StrayCase{"HangarHose", "States/EngineeringHangar/LeftPipe"},
                                           StrayCase{"SchoolBackground", "States/School/Background"},
                                           StrayCase{"FigureGroup", "States/School/Cats"},
                                           StrayCase{"PartOfAFigure", "States/School/Cats/Cat2/Head"}),
                         mj::testing::PrintedName());

namespace {

// The hangar left for the school: while it fades out its parts can still be touched.
class SchoolAfterHangar : public mj::testing::HangarFixture {};

}  // namespace

TEST_F(SchoolAfterHangar, APartOfTheHangarTouchedWhileItFadesOutChoosesNothing) {
    Start();
    EnterHangar();
    Tap(std::string(CAROUSEL) + "/Select");
    Step(1.9f);
    Node& part = Find("States/EngineeringHangar/Ship/Ship1/Parts/Nose");
    ASSERT_TRUE(part.ActiveInHierarchy());
    States().SetState(JourneyStop::School);
    // The school is the run's second counted start: its advertisement would hold the game still,
    // and the touch would land on the card instead of the hangar.
    CloseAd();
    // Lands partway through the fade, which the next checks confirm: the overlay is neither clear
    // nor opaque, so the part can still be touched.
    Step(0.3f);
    float overlay = Manager().uiManager->Placeholder().color.a;
    ASSERT_GT(overlay, 0) << "the hangar has begun to fade out";
    ASSERT_LT(overlay, 1) << "and is still in view";
    ASSERT_TRUE(part.ActiveInHierarchy());
    trace.clear();
    // Declared before the subscription, whose handler writes to it by reference, so that it is
    // destroyed after it.
    Node* touched = nullptr;
    Subscription seen = InputComponent::OnTouch.Subscribe([&](Node* node, Vec3, Vec3) { touched = node; });
    Vec3 at = engine->GetCamera().WorldToScreen(part.Position());
    Press({at.x, at.y});
    Press({at.x, at.y}, PointerEvent::Kind::Up);
    // Without this check a touch that missed the part would let the rest pass for the wrong
    // reason.
    ASSERT_EQ(touched, &part) << "the touch reached the game's input on the hangar's part";
    Step(SWITCH);
    ASSERT_EQ(State(), "SchoolState");
    auto& school = CurrentController<SchoolController>(JourneyStop::School);
    EXPECT_TRUE(school.canClick);
    EXPECT_EQ(school.SelectedAstronaut(), nullptr);
    EXPECT_EQ(Count({Ev("save")}), 0);
}

// When the child leaves with the home button, and what was going on.
struct LeaveCase {
    const char* name;
    float afterOpaque;    // seconds from the school's opaque moment to the home press
    const char* touch;    // a figure touched right after the opaque moment, or none
    const char* button;   // an animal button pressed before leaving, or none
    bool hintUp = false;  // the idle hint's hand shows when home is pressed
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class SchoolLeftEarly : public School, public ::testing::WithParamInterface<LeaveCase> {};

// Coming back finds the cats at rest, the choice open and the buttons in; a switch to the gym
// that was pending never fires into the menu or into the next visit.
TEST_P(SchoolLeftEarly, TheNextVisitStartsClean) {
    // Two visits in one run: the first is cut short as the case says, the second must look like a
    // first one.
    const LeaveCase& c = GetParam();
    Start();
    Step(SWITCH);
    // Read before the first visit, so it gives the arm's angle untouched by any wave, to compare
    // with after the return.
    float restingArm = ArmAngle("Cat1");
    EnterFromMenu();
    Step(FADE + 0.05f);
    // The button goes first because it brings the figure's group on show: Monkey2 can be touched
    // only after Monkey.
    if (c.button) PressAnimal(c.button);
    if (c.touch) TouchFigure(c.touch);
    Step(c.afterOpaque);
    ASSERT_EQ(Active("Hand"), c.hintUp) << "the hint's hand when home is pressed";
    PressHome();
    EXPECT_FALSE(Active("Hand")) << "no hint hand over the school as it goes";
    EXPECT_EQ(FramesWithTheHand(3), 0) << "nor while the menu comes in";
    ASSERT_EQ(State(), "MainMenuState");
    // Outlasts what is left of a pending switch. Leaving about 2.6 s after a touch leaves some 0.4
    // s to run, leaving after 0.2 s about 2.8 s.
    Step(3);
    EXPECT_EQ(Count({Ev("state"), Field("name", "GymState")}), 0);
    EXPECT_EQ(State(), "MainMenuState");

    EnterFromMenu();
    Step(0.5f);
    CloseAd();  // the second counted start of the run
    Step(FADE + 0.05f);
    ASSERT_TRUE(Active(SCHOOL)) << "past the opaque moment";
    EXPECT_EQ(Shown(), CATS);
    EXPECT_EQ(Marked(), Names{"Cat"}) << "the ring is back on the cats";
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i) {
        std::string name = AstronautTypeName(AstronautType(i));
        EXPECT_EQ(Figure(name).LocalScale().x, 1) << name;
        EXPECT_FLOAT_EQ(ArmAngle(name), restingArm) << name << " has its arm down";
        EXPECT_FALSE(Waves(name)) << name;
    }
    // About 1.3 s after the opaque moment, when the one-second slide in must be over.
    Step(1.25f);
    EXPECT_TRUE(Controller().canClick);
    EXPECT_FALSE(Controller().IsTimerLocked());
    EXPECT_FLOAT_EQ(Page().ButtonsParent().anchoredPosition.x, SchoolPage::BUTTONS_SHOWN_X);
    // With no touch in this visit, a switch left over from the first one would be the only thing
    // to bring the gym here.
    Step(4);
    EXPECT_EQ(Count({Ev("state"), Field("name", "GymState")}), 0);
    TouchFigure("Cat3");
    Step(3.2f);
    EXPECT_EQ(State(), "GymState") << "the new visit chooses and moves on";
    // The trace was not cleared, so this counts both visits: the gym came once, from the second
    // choice.
    EXPECT_EQ(Count({Ev("state"), Field("name", "GymState")}), 1);
}

// The cases with a touch leave a switch pending at different ages; the others leave with no choice
// made, after an animal button or with the hint's hand up.
INSTANTIATE_TEST_SUITE_P(
    Moments, SchoolLeftEarly,
    ::testing::Values(LeaveCase{"DuringTheFadeIn", 0.2f, nullptr, nullptr},
                      LeaveCase{"AfterAChoiceDuringTheFadeIn", 0.2f, "Cat2", nullptr},
                      LeaveCase{"MidPlay", 2.5f, nullptr, "Dog"},
                      LeaveCase{"MidWaveWhileTheButtonsSlide", 1.5f, "Monkey2", "Monkey"},
                      LeaveCase{"DuringTheDelayedSwitch", 2.6f, "Cat1", nullptr},
                      // The idle count starts when the overlay has cleared, a fade after the opaque moment.
                      LeaveCase{"WhileTheHintShows",
                                BaseUIManager::FADE_DURATION + GameController::IDLE_TIME + 0.3f, nullptr,
                                nullptr, true}),
    mj::testing::PrintedName());

TEST_F(School, TheHintTapsWhereAShownFigureStands) {
    Open();
    // Time for several hints in a row, with no touch to interrupt them.
    Step(30);
    std::vector<Vec3> places;
    for (const std::string& name : CATS) places.push_back(Figure(name).Position());
    int hints = 0;
    for (const std::string& line : trace) {
        auto record = nlohmann::json::parse(line);
        // Reading a key that is not there yields null in this library's mutable objects, so
        // records without the field are skipped too.
        if (record["ev"] != "hint") continue;
        ++hints;
        EXPECT_EQ(record["kind"], "click");
        Vec2 at{record["from"][0].get<float>(), record["from"][1].get<float>()};
        bool onAFigure = false;
        // A hint must match one figure in both coordinates; the small tolerance absorbs what
        // rounding the trace's text brings.
        for (Vec3 p : places) onAFigure |= std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f;
        EXPECT_TRUE(onAFigure) << "hint at " << at.x << ", " << at.y;
    }
    // Without a minimum, a run that gave no hint at all would skip every check in the loop and
    // pass.
    EXPECT_GE(hints, 5);
}

TEST(SchoolAnimals, AstronautsAreTheSameAnimalExactlyWhenTheirNamesSaySo) {
    for (int a = 0; a < ASTRONAUT_TYPE_COUNT; ++a) {
        for (int b = 0; b < ASTRONAUT_TYPE_COUNT; ++b) {
            std::string first = AstronautTypeName(AstronautType(a)),
                        second = AstronautTypeName(AstronautType(b));
            // Cuts the final digit and compares the rest: Cat1 and Cat3 both leave Cat, Dog1
            // leaves Dog. The loops take each pair in both orders and each type with itself.
            bool same = first.substr(0, first.size() - 1) == second.substr(0, second.size() - 1);
            EXPECT_EQ(SchoolController::AstronautEqualAnimal(AstronautType(a), AstronautType(b)), same)
                << first << " and " << second;
        }
    }
    // The second argument stays a real type whatever the first is: -1 % 3 is -1 in C++, giving
    // type 2, and with nine types 9 gives 3 and 11 gives 5. So only the first argument is out of
    // range.
    for (int outside : {-1, ASTRONAUT_TYPE_COUNT, ASTRONAUT_TYPE_COUNT + 2})
        EXPECT_FALSE(
            SchoolController::AstronautEqualAnimal(AstronautType(outside), AstronautType(outside % 3 + 3)))
            << outside;
}

TEST(SchoolAnimals, AFigureNameIsReadAsItsAstronautType) {
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i)
        EXPECT_EQ(ParseAstronautType(AstronautTypeName(AstronautType(i))), AstronautType(i));
    // Near misses: nothing at all, no digit, a digit out of range, the wrong case, and a name that
    // merely begins with a valid one, as Cat10 does with Cat1. The whole name has to match.
    for (const char* name : {"", "Cat", "Cat0", "cat1", "Cat10", "Teacher"})
        EXPECT_EQ(ParseAstronautType(name), std::nullopt) << name;
}
