#include <cmath>
#include <string>
#include <vector>

#include "UI/Elements/CommandPostPage.h"
#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "param_name.h"
#include "scene_fixture.h"
#include "scenes/command_post/CommandPostController.h"

using namespace mj;

namespace {

constexpr const char* SCREEN = "States/CommandPost/Screen";

class CommandPost
    : public mj::testing::SceneFixture<JourneyStop::CommandPost, CommandPostController, CommandPostPage> {
  protected:
    using C = CommandPostController;

    Vec3 Dot(int i) { return Controller().Dots()[size_t(i)].node->Position(); }
    int DotCount() { return int(Controller().Dots().size()); }
    // The screen point whose free end (one unit above the finger) lands on the world point.
    Vec2 FingerFor(Vec2 end) {
        Vec3 at = engine->GetCamera().WorldToScreen({end.x, end.y - C::FREE_END_LIFT, 0});
        return {at.x, at.y};
    }
    void Down(Vec2 end) { Press(FingerFor(end)); }
    void Move(Vec2 end) { Press(FingerFor(end), PointerEvent::Kind::Move); }
    void Up(Vec2 end) { Press(FingerFor(end), PointerEvent::Kind::Up); }
    int Beeps() { return Count({Ev("sfx"), Field("name", "DotBeep")}); }
    // Back from the menu; the second counted start brings an advertisement, which a child closes.
    void Reenter() {
        EnterFromMenu();
        if (Find("AdsOverlay/Interstitial").ActiveSelf()) CloseAd();
        Step(SWITCH);
    }
    Vec2 FreeEnd() { return Controller().Path().Point(Controller().Path().PointCount() - 1); }

    // Keeps the first n dots of the content (the rest is parked outside the scene), or copies the
    // first dot until there are n.
    void ReshapeDots(size_t n) {
        Node& screen = Find(SCREEN);
        Node& parked = engine->GetScene().Root().AddChild("Parked");
        parked.SetActive(false);
        while (screen.ChildCount() > n) screen.Child(screen.ChildCount() - 1)->SetParent(&parked);
        while (screen.ChildCount() < n) {
            auto copy = screen.Child(0)->Clone();
            copy->name = "Dot" + std::to_string(screen.ChildCount() + 1);
            screen.AddChild(std::move(copy));
        }
    }
};

struct Layout {
    size_t dots;
    int width, height;
};
void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.dots << "Dots" << (l.height * 10 / l.width < 7 ? "Narrow" : "Wide");
}

class DotLayout : public CommandPost, public ::testing::WithParamInterface<Layout> {};

}  // namespace

// Evenly spread from -2.2 to 2.2 whatever their number; narrow screens scale the screen, not the spacing.
TEST_P(DotLayout, DotsSpreadEvenlyAndDrawNewHeightsEachVisit) {
    const Layout& l = GetParam();
    Start(l.width, l.height);
    Step(SWITCH);
    ReshapeDots(l.dots);
    EnterFromMenu();
    Step(SWITCH);
    Node& screen = Find(SCREEN);
    ASSERT_EQ(size_t(DotCount()), l.dots);
    std::vector<float> heights;
    for (size_t i = 0; i < l.dots; ++i) {
        Vec3 local = screen.Child(i)->LocalPosition();
        EXPECT_FLOAT_EQ(local.x, C::MIN_X_POSITION + C::X_RANGE * float(i) / float(l.dots - 1)) << i;
        EXPECT_GE(local.y, C::MIN_Y_POSITION);
        EXPECT_LE(local.y, C::MAX_Y_POSITION);
        heights.push_back(local.y);
    }
    bool narrow = l.height * 10 / l.width < 7;
    EXPECT_FLOAT_EQ(screen.LocalScale().x, narrow ? C::NARROW_SCALE : 1.0f);

    PressHome();
    Step(SWITCH);
    Reenter();
    std::vector<float> again;
    for (size_t i = 0; i < l.dots; ++i) again.push_back(screen.Child(i)->LocalPosition().y);
    EXPECT_NE(again, heights) << "a new visit draws new heights";
}

INSTANTIATE_TEST_SUITE_P(Screens, DotLayout,
                         ::testing::Values(Layout{2, 1024, 768}, Layout{5, 1024, 768}, Layout{8, 1024, 768},
                                           Layout{2, 2400, 1080}, Layout{5, 2400, 1080},
                                           Layout{8, 2400, 1080}),
                         mj::testing::PrintedName());

// The free end is one unit above the finger; at 0.35 from the target it joins, at 0.36 it does not.
// The finger stays on the middle pixel, where the free end is (0, 1) exactly; the target is moved.
TEST_F(CommandPost, TheFreeEndJoinsAtTheAttachDistanceAndNotBeyond) {
    Open();
    Vec2 middle{512, 384};
    Press(middle);
    Node& target = *Controller().Dots()[1].node;
    target.SetPosition({0.36f, 1, 0});
    Press(middle, PointerEvent::Kind::Move);
    EXPECT_EQ(Controller().NextDotId(), 1);
    EXPECT_FLOAT_EQ(FreeEnd().x, 0);
    EXPECT_FLOAT_EQ(FreeEnd().y, C::FREE_END_LIFT) << "the end is one unit above the finger";
    target.SetPosition({0.35f, 1, 0});
    Press(middle, PointerEvent::Kind::Move);
    EXPECT_EQ(Controller().NextDotId(), 2);
    EXPECT_EQ(Beeps(), 2) << "each joined dot beeps twice in the same frame";
}

// A press anywhere on a collider draws on from the last joined dot; a release keeps what is joined.
TEST_F(CommandPost, AReleaseHalfwayKeepsTheJoinedDotsAndSnapsTheEndBack) {
    Open();
    Down(Dot(0).xy());
    Move(Dot(1).xy());
    ASSERT_EQ(Controller().NextDotId(), 2);
    Vec2 halfway = (Dot(1).xy() + Dot(2).xy()) * 0.5f;
    Move(halfway);
    Up(halfway);
    EXPECT_FALSE(Controller().IsDrawing());
    EXPECT_EQ(Controller().Path().PointCount(), 3) << "two joined dots and the free end";
    EXPECT_NEAR(FreeEnd().x, Dot(1).x, 1e-4f);
    EXPECT_NEAR(FreeEnd().y, Dot(1).y, 1e-4f);

    Tap("States/CommandPost/TouchArea");
    EXPECT_EQ(Controller().NextDotId(), 2) << "a tap joins nothing";
    Down(Dot(3).xy());
    EXPECT_EQ(Controller().NextDotId(), 2) << "passing over a later dot does nothing";
    Move(Dot(2).xy());
    EXPECT_EQ(Controller().NextDotId(), 3) << "the press went on from the last joined dot";
}

// One continuous drag joins dot after dot, one a frame; the last stops the drawing and the
// cosmodrome follows a second later with the finger still down.
TEST_F(CommandPost, OneDragJoinsEveryDotThenTheCosmodromeFollows) {
    Open();
    int n = DotCount();
    Down(Dot(0).xy());
    for (int i = 1; i < n; ++i) {
        Move(Dot(i).xy());
        EXPECT_EQ(Controller().NextDotId(), std::min(i + 1, n - 1)) << i;
    }
    EXPECT_TRUE(Controller().isAllConnected);
    EXPECT_EQ(Beeps(), 2 * (n - 1));
    EXPECT_EQ(Controller().Path().PointCount(), n + 1);
    EXPECT_NEAR(FreeEnd().x, Dot(n - 1).x, 1e-4f) << "the line ends on the last dot";
    Move(Dot(0).xy());
    EXPECT_NEAR(FreeEnd().x, Dot(n - 1).x, 1e-4f) << "drawing has stopped";
    Step(0.9f);
    EXPECT_EQ(State(), "CommandPostState");
    Step(0.2f);
    EXPECT_EQ(State(), "CosmodromeState");
}

// Home at any moment, then back: the dots settle, the arrows are opaque again and in their place.
TEST_F(CommandPost, ComingBackStartsClean) {
    Open();
    auto arrow = [&](const char* path) -> SpriteRenderer& {
        return *Find(std::string("States/CommandPost/Arrows/") + path)
                    .GetComponentInChildren<SpriteRenderer>();
    };
    float restingY = arrow("FirstArrow").GetNode()->LocalPosition().y;
    Down(Dot(0).xy());
    for (int i = 1; i < DotCount(); ++i) Move(Dot(i).xy());
    Step(0.3f);  // the arrows are fading
    PressHome();
    Step(SWITCH);
    ASSERT_EQ(State(), "MainMenuState");
    Reenter();
    EXPECT_EQ(Controller().NextDotId(), 1);
    EXPECT_EQ(Controller().Path().PointCount(), 2);
    for (const char* path : {"FirstArrow", "SecondArrow"}) {
        EXPECT_FLOAT_EQ(arrow(path).color.a, 1) << path;
        EXPECT_NEAR(std::abs(arrow(path).GetNode()->LocalPosition().y - restingY), 0, 1.0f) << path;
    }
    for (int i = 2; i < DotCount(); ++i)
        EXPECT_FLOAT_EQ(Controller().Dots()[size_t(i)].node->LocalScale().x, 1) << "dot " << i;
}

// The idle hint shows the stroke from the dot reached last to the glowing one.
TEST_F(CommandPost, TheHintDrawsFromTheCurrentDotToTheTarget) {
    Open();
    Step(GameController::IDLE_TIME + 0.1f);
    EXPECT_EQ(Count({Ev("hint"), Field("kind", "move")}), 1);
    EXPECT_TRUE(Controller().Dots()[1].BackgroundShown());
    EXPECT_FALSE(Controller().Dots()[0].BackgroundShown());
}
