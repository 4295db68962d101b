/*
 * Drives the real game to the space flight and checks what its page shows: the coin label, the
 * progress bar and the layout. The fixture starts a run at the flight and steps past the switch
 * before a test reads the page through small accessors. Two parameterised fixtures build on it,
 * one with pairs of distance and maximum, the other with screen sizes. After every change of state
 * a test must step again, since the checks hold only once the switch has run.
 */
#include "game_fixture.h"

#include <cmath>
#include <memory>
#include <string>

#include "UI/BaseUIManager.h"
#include "UI/Elements/SpacePage.h"
#include "core/Camera.h"
#include "param_name.h"
#include "scenes/space/SpaceState.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

constexpr const char* PAGE = "UI/SpacePage";
constexpr const char* HOME = "UI/SpacePage/SafeArea/HomeButton";
constexpr const char* BAR = "UI/SpacePage/ProgressBar";
constexpr const char* COUNTER = "UI/SpacePage/CoinCounter";

// The real game opened at the space flight, as the cosmodrome's lift-off does.
class SpacePageTest : public mj::testing::GameFixture {
  protected:
    static constexpr float SWITCH = 1.3f;  // past the opaque moment of a switch

    // Returns void because the ASSERT macros of GoogleTest can only stand in such a function. The
    // page must be active before a test reads a label or a rectangle from it.
    void StartInSpace(int width = 1024, int height = 768) {
        Start(width, height, "", JourneyStop::Space);
        Step(SWITCH);
        ASSERT_TRUE(Active(PAGE));
    }
    // Home to the menu, then into space again the way the cosmodrome switches.
    void FlyAgain() {
        Step(SWITCH);
        Tap(HOME);
        Step(SWITCH);
        ASSERT_EQ(State(), "MainMenuState");
        ASSERT_FALSE(Active(PAGE));
        States().SetState(JourneyStop::Space);
        CloseAd();  // the second counted start of the run
        Step(SWITCH);
        ASSERT_TRUE(Active(PAGE));
    }

    // Looked up again at each call, so no test holds a reference across a switch of state.
    SpacePage& Page() { return *Manager().uiManager->GetElement<SpacePage>(); }
    std::string Coins() { return Page().CoinDisplay().text; }
    float Fill() { return Page().ProgressBarFill().fillAmount; }
};

}  // namespace

TEST_F(SpacePageTest, TheCoinLabelReadsZeroOnShowAndCountsOnePerCoin) {
    StartInSpace();
    EXPECT_EQ(Coins(), "0");
    // Twelve coins take the label past 9, so the step from one digit to two is covered as well.
    for (int caught = 1; caught <= 12; ++caught) {
        Page().AddCoin();
        EXPECT_EQ(Coins(), std::to_string(caught));
    }
    EXPECT_EQ(Coins(), "12") << "a plain decimal number";

    FlyAgain();
    EXPECT_EQ(Coins(), "0") << "each flight counts from nothing";
    Page().AddCoin();
    EXPECT_EQ(Coins(), "1");
}

TEST_F(SpacePageTest, ABarLeftFullStartsTheNextFlightEmpty) {
    StartInSpace();
    // 30 of 30 gives a fill of 1, the leftover that the next flight must not show.
    Page().FillProgressBar(30, 30);
    EXPECT_FLOAT_EQ(Fill(), 1);
    Step(SWITCH);
    Tap(HOME);
    Step(SWITCH);
    EXPECT_FLOAT_EQ(Fill(), 0) << "emptied when the menu's page is shown";
    Page().Hide();
    EXPECT_FLOAT_EQ(Fill(), 0) << "hiding a hidden page is safe";
    EXPECT_FALSE(Active(PAGE));
    // Flies again by hand instead of through FlyAgain, because the fill also has to be read
    // between the two flights.
    States().SetState(JourneyStop::Space);
    CloseAd();
    Step(SWITCH);
    ASSERT_TRUE(Active(PAGE));
    EXPECT_FLOAT_EQ(Fill(), 0);
}

namespace {

struct FillCase {
    const char* name;
    float distance, maxDistance;
    float fill;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// FillCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// Plain division would give 30.5 / 30 = 1.017 and -1 / 30 = -0.033, which must end at 1 and 0. 5 /
// 0 would be infinite, 5 / -0 minus infinity and 0 / 0 not a number; all of these must read as an
// empty bar.
const FillCase FILLS[] = {
    {"Start", 0, 30, 0},
    {"Third", 10, 30, 1.0f / 3.0f},
    {"End", 30, 30, 1},
    {"PastTheEnd", 30.5f, 30, 1},
    {"BeforeTheStart", -1, 30, 0},
    {"ZeroMaximum", 5, 0, 0},
    {"NothingOverNothing", 0, 0, 0},
    {"NegativeZeroMaximum", 5, -0.0f, 0},
    {"NotANumber", NAN, 30, 0},
};

class SpacePageFill : public SpacePageTest, public ::testing::WithParamInterface<FillCase> {};

}  // namespace

// The flight sets the bar every frame, so a fill shows at once; a broken maximum must never put a
// NaN or an infinite fill into the bar.
TEST_P(SpacePageFill, FillsAtOnceWithinTheBar) {
    StartInSpace();
    // Half full is a value no case expects, so a call that left the bar alone could not pass for
    // one that set it to 0 or 1.
    Page().FillProgressBar(0.5f, 1);
    const FillCase& c = GetParam();
    Page().FillProgressBar(c.distance, c.maxDistance);
    EXPECT_TRUE(std::isfinite(Fill()));
    EXPECT_FLOAT_EQ(Fill(), c.fill);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Fill(), c.fill) << "nothing animates it afterwards";
}

INSTANTIATE_TEST_SUITE_P(SpacePage, SpacePageFill, ::testing::ValuesIn(FILLS), mj::testing::PrintedName());

namespace {

struct ScreenSize {
    int x, y;
};

void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.x << "x" << s.y;
}

class SpacePageLayout : public SpacePageTest, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // The path must name a node that has a RectTransform, as the pointer is used unchecked.
    Rect ScreenRect(const std::string& path) {
        return Find(path).GetComponent<RectTransform>()->ScreenRect();
    }
    // Where the Moon comes to rest at the end of the flight: its centre one unit in from the
    // top-right corner, about 1.6 units round.
    Rect MoonPlace() {
        // One unit to the centre and 1.6 round it reach 2.6 units in from both edges. If a unit
        // were 100 pixels, a 1024x768 screen would give a square of 260 from (764, 508) to the
        // top-right corner.
        float unit = engine->GetCamera().PixelsPerUnit();
        float w = float(GetParam().x), h = float(GetParam().y);
        return {w - 2.6f * unit, h - 2.6f * unit, 2.6f * unit, 2.6f * unit};
    }
};

}  // namespace

TEST_P(SpacePageLayout, BarAndCounterStayOnScreenClearOfTheHomeButtonAndTheMoon) {
    StartInSpace(GetParam().x, GetParam().y);
    Rect screen{0, 0, float(GetParam().x), float(GetParam().y)};
    Rect home = ScreenRect(HOME);
    Rect bar = ScreenRect(BAR);
    Rect counter = ScreenRect(COUNTER);
    for (const Rect& r : {bar, counter}) {
        // Two opposite corners are enough, since the rectangles are upright.
        EXPECT_TRUE(screen.Contains({r.x, r.y}) && screen.Contains({r.xMax(), r.yMax()}));
        EXPECT_FALSE(r.Overlaps(home));
        EXPECT_FALSE(r.Overlaps(MoonPlace()));
    }
    EXPECT_FALSE(bar.Overlaps(counter));
    Rect label = ScreenRect(std::string(COUNTER) + "/Counter");
    Rect coin = ScreenRect(std::string(COUNTER) + "/Coin");
    EXPECT_FALSE(label.Overlaps(coin)) << "the number stands beside the coin";
    EXPECT_TRUE(counter.Contains({label.x, label.y}) && counter.Contains({label.xMax(), label.yMax()}));
}

// The shapes are 4:3, 16:9 and 20:9, from the narrowest to the widest.
INSTANTIATE_TEST_SUITE_P(SpacePage, SpacePageLayout,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1920, 1080},
                                           ScreenSize{2400, 1080}),
                         mj::testing::PrintedName());
