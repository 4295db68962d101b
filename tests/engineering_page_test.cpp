/*
 * Drives the engineering page inside the running game and checks its progress bar, its rocket
 * carousel with the name plate, and the layout of its controls. A test starts the game, enters the
 * hangar, then acts through page calls or taps and steps time forward before reading the result.
 * Steps are a little longer than the animation they wait for, such as 1.05 for a slide of one
 * second, so that rounding cannot leave it unfinished. The layout tests repeat one check over
 * several screen sizes.
 */
#include "hangar_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include "UI/BaseUIManager.h"
#include "UI/Elements/EngineeringPage.h"
#include "core/Camera.h"
#include "param_name.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

class EngineeringPageTest : public mj::testing::HangarFixture {
  protected:
    float BarY() { return Page().ProgressBarRect().anchoredPosition.y; }
    float Fill() { return Page().ProgressBarFill().fillAmount; }
    std::string Plate() { return Page().ShipName().text; }

    // Sends just the press and the release, with no moves between, so the swipe has to be
    // recognised from its two end points.
    void Swipe(Vec2 from, Vec2 to) {
        Press(from);
        Press(to, PointerEvent::Kind::Up);
    }
};

}  // namespace

TEST_F(EngineeringPageTest, TheBarWaitsParkedAndSlidesInAndOut) {
    Start();
    EXPECT_FLOAT_EQ(BarY(), EngineeringPage::BAR_PARKED_Y);
    EXPECT_FLOAT_EQ(Fill(), 0);
    EnterHangar();
    // The bar is parked at 125 and shown at -25. Entering the hangar alone does not bring it in.
    EXPECT_FLOAT_EQ(BarY(), 125);
    Page().ApplyProgressBar(true);
    // Half way through the slide the bar must be strictly between its two ends, which rules out a
    // jump.
    Step(0.5f);
    EXPECT_LT(BarY(), 125);
    EXPECT_GT(BarY(), -25);
    Step(0.55f);
    EXPECT_FLOAT_EQ(BarY(), -25);
    Page().ApplyProgressBar(false);
    Step(1.05f);
    EXPECT_FLOAT_EQ(BarY(), 125);
}

TEST_F(EngineeringPageTest, AFillTakesHalfASecondFromWhereTheBarIs) {
    Start();
    EnterHangar();
    // The arguments are the steps done and the total, so 3 of 6 aims at 0.5.
    Page().FillProgressBar(3, 6);
    Step(0.25f);
    EXPECT_GT(Fill(), 0);
    EXPECT_LT(Fill(), 0.5f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    Page().FillProgressBar(6, 6);
    Step(0.1f);
    float part = Fill();
    // Replaces the fill towards 1 while it is still running. Had it restarted from empty, the bar
    // would drop below part.
    Page().FillProgressBar(5, 6);
    Step(0.1f);
    EXPECT_GT(Fill(), part) << "the new fill starts from the current one";
    Step(0.45f);
    EXPECT_FLOAT_EQ(Fill(), 5.0f / 6.0f);
}

TEST_F(EngineeringPageTest, HideEmptiesAndParksTheBar) {
    Start();
    EnterHangar();
    Page().ApplyProgressBar(true);
    Page().FillProgressBar(4, 8);
    Step(1.05f);
    // Starts a fill and hides the page straight away, so a fill left running would raise the
    // amount from 0 again.
    Page().FillProgressBar(8, 8);
    Page().Hide();
    EXPECT_FALSE(Find("UI/EngineeringPage").ActiveSelf());
    EXPECT_FLOAT_EQ(Fill(), 0);
    Step(0.5f);
    EXPECT_GT(BarY(), -25) << "slides out over a second";
    EXPECT_LT(BarY(), 125);
    Step(0.55f);
    EXPECT_FLOAT_EQ(BarY(), 125);
    EXPECT_FLOAT_EQ(Fill(), 0) << "a fill under way does not refill the hidden bar";
}

TEST_F(EngineeringPageTest, StepsChangeThePlateAtOnceAndEachVisitStartsAtShip1) {
    Start();
    EnterHangar();
    EXPECT_EQ(Plate(), "Ship1");
    Tap(std::string(CAROUSEL) + "/Right");
    EXPECT_EQ(Plate(), "Ship2");
    EXPECT_EQ(Find("States/EngineeringHangar/Scroll").Children().back()->name, "ScrollShip2")
        << "the rocket sliding into the middle is drawn on top";
    Step(1.05f);
    Tap(std::string(CAROUSEL) + "/Left");
    // The first press goes from Ship2 back to Ship1 and the second arrives during that slide. If
    // it counted, the carousel would wrap round and the plate would read Ship6.
    Tap(std::string(CAROUSEL) + "/Left");
    EXPECT_EQ(Plate(), "Ship1") << "the second press falls into the lock";
    Step(1.05f);
    // The finger travels 350 to the left and only 20 down, so a slightly slanted swipe still
    // counts as a horizontal one.
    Swipe({700, 400}, {350, 380});
    EXPECT_EQ(Plate(), "Ship2") << "a swipe to the left steps forwards";

    Tap(HOME);
    EXPECT_EQ(State(), "MainMenuState") << "the carousel input leaves the home button free";
    Step(2.5f);
    Tap(PLAY);
    CloseAd();
    Step(1.25f);
    ASSERT_TRUE(Find("UI/EngineeringPage").ActiveSelf());
    // The page was left at Ship2, so this shows that a new visit does not resume the old place.
    EXPECT_EQ(Plate(), "Ship1");
    EXPECT_FLOAT_EQ(BarY(), 125);
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(EngineeringPageTest, SelectConfirmsTheMiddleRocketOnce) {
    Start();
    EnterHangar();
    std::vector<int> chosen;
    // The subscription is declared after chosen and so is destroyed before it, and the handler
    // cannot write to a vector that is gone.
    Subscription choice = Page().scrollSnapping().OnSelect.Subscribe([&](int i) { chosen.push_back(i); });
    // One step left from the first rocket wraps to the last, which has index 5 counted from zero
    // and the plate Ship6.
    Tap(std::string(CAROUSEL) + "/Left");
    Step(1.05f);
    Tap(std::string(CAROUSEL) + "/Select");
    // A second confirmation of the same rocket must raise no further event, so chosen holds a
    // single entry.
    Page().scrollSnapping().SelectElement();
    EXPECT_EQ(chosen, (std::vector<int>{5}));
    EXPECT_EQ(Plate(), "Ship6");
}

namespace {

struct ScreenSize {
    float x, y;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenSize. Failures then show 1024x768 instead of raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.x << "x" << s.y;
}

}  // namespace

// The page's controls on the shapes the game runs on: clear of the home button, of each other and
// of the rockets in the middle of the screen, and big enough for small fingers.
class EngineeringPageLayout : public EngineeringPageTest, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    Rect ScreenRect(const std::string& path) {
        return Find(path).GetComponent<RectTransform>()->ScreenRect();
    }
    // The part of the world 16 units wide and 7 high around the origin, turned into pixels through
    // the camera, so it follows the screen size under test.
    Rect RocketArea() {
        Vec3 low = engine->GetCamera().WorldToScreen({-8, -3.5f, 0});
        Vec3 high = engine->GetCamera().WorldToScreen({8, 3.5f, 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_P(EngineeringPageLayout, ControlsStayClearOfTheHomeButtonAndTheRockets) {
    Start(int(GetParam().x), int(GetParam().y));
    EnterHangar();
    // Brings the controls and the bar to their shown state. Without the step after it, the bar
    // would be measured while still sliding in.
    Page().scrollSnapping().CanScroll(true);
    Page().ApplyProgressBar(true);
    Step(1.05f);
    Rect home = ScreenRect(HOME);
    const std::vector<std::string> controls{"Right", "Left", "Select", "Table"};
    for (size_t i = 0; i < controls.size(); ++i) {
        std::string path = std::string(CAROUSEL) + "/" + controls[i];
        Rect r = ScreenRect(path);
        EXPECT_FALSE(r.Overlaps(home)) << controls[i];
        EXPECT_FALSE(r.Overlaps(RocketArea())) << controls[i];
        // Starting at i + 1 compares each pair once, six pairs for four controls, and never a
        // control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(r.Overlaps(ScreenRect(std::string(CAROUSEL) + "/" + controls[j])))
                << controls[i] << " and " << controls[j];
        // Table takes part in the overlap checks but is exempt from the minimum size.
        if (controls[i] == "Table") continue;
        // Measured in canvas units rather than pixels, so the one limit of 180 serves all the
        // screen sizes.
        Rect canvas = Find(path).GetComponent<RectTransform>()->CanvasRect();
        EXPECT_GE(std::min(canvas.w, canvas.h), 180) << controls[i] << " is a touch target";
    }
    Rect bar = ScreenRect("UI/EngineeringPage/SafeArea/ProgressBar");
    EXPECT_FALSE(bar.Overlaps(home));
    EXPECT_LE(bar.yMax(), GetParam().y) << "shown on screen";
    EXPECT_FALSE(ScreenRect(CAROUSEL).Overlaps(home)) << "the swipe area does not cover the home button";
}

// The shapes are 4:3, 16:9 and 20:9.
INSTANTIATE_TEST_SUITE_P(EngineeringPage, EngineeringPageLayout,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1920, 1080},
                                           ScreenSize{2400, 1080}),
                         mj::testing::PrintedName());
