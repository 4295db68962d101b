#include <string>

#include "game_fixture.h"
#include "journey_print.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

// A 20:9 phone with a notch on the left: 120 px of the screen's left edge are not the game's.
constexpr int WIDTH = 2400, HEIGHT = 1080, INSET = 120;

class SafeAreaButtons : public mj::testing::GameFixture, public ::testing::WithParamInterface<JourneyStep> {};

}  // namespace

// Every button of every page lies inside the safe area, wherever the page shows.
TEST_P(SafeAreaButtons, NoButtonLiesInTheInset) {
    const JourneyStep& step = GetParam();
    safeArea = Rect{float(INSET), 0, float(WIDTH - INSET), float(HEIGHT)};
    Start(WIDTH, HEIGHT, "", step.stop);
    Step(SWITCH);
    if (Find("AdsOverlay/Interstitial").ActiveSelf()) CloseAd();
    Step(SWITCH);
    Node& page = Find(std::string("UI/") + step.page);
    ASSERT_TRUE(page.ActiveInHierarchy()) << step.page << " is not showing";
    int buttons = 0;
    page.Visit([&](Node& node) {
        if (!node.ActiveSelf()) return false;
        auto* rect = node.GetComponent<RectTransform>();
        if (rect && node.GetComponent<Button>()) {
            ++buttons;
            Rect r = rect->ScreenRect();
            EXPECT_GE(r.x, float(INSET) - 0.5f) << node.Path() << " reaches into the inset";
            EXPECT_LE(r.xMax(), float(WIDTH) + 0.5f) << node.Path() << " leaves the screen";
        }
        return true;
    });
    EXPECT_GT(buttons, 0) << step.page << " has no button";
}

INSTANTIATE_TEST_SUITE_P(Pages, SafeAreaButtons, ::testing::ValuesIn(Journey()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.page); });
