/*
 * Checks how presses find their target in the UI tree and what a whole gesture then does. The
 * raycast test builds a new small world for each case, changes one thing in it and compares the
 * node hit with the one expected. The gesture tests share a fixture with a button above a
 * full-screen surface, feed it pointer events in order and read back a click count and a text log.
 * A press picks the node that owns the gesture, and later moves and the release go to that node
 * wherever they land.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/PointerHandler.h"
#include "ui/UiSystem.h"
#include "ui_fixture.h"

using namespace mj;

namespace {

using Kind = PointerEvent::Kind;

// Leaves the third member of the event at its default, as these tests need just a kind and a
// place.
PointerEvent At(Kind kind, Vec2 position) {
    return {kind, position, {}};
}

// Two overlapping targets, Back then Front (so Front is drawn on top), and a child of Back
// drawn between them.
struct RaycastWorld : test_support::UiWorld {
    // Back covers 0..400 both ways, BackChild 0..100 and Front 200..600, so Back and Front overlap
    // in 200..400. The order of the calls is the drawing order of the siblings.
    RaycastWorld() {
        back = &AddImage(*canvasNode, "Back", {0, 0}, {400, 400});
        backChild = &AddImage(*back, "BackChild", {0, 0}, {100, 100});
        front = &AddImage(*canvasNode, "Front", {200, 200}, {400, 400});
    }
    Node *back = nullptr, *backChild = nullptr, *front = nullptr;
};

TEST(UiRaycast, PicksTheTargetDrawnLast) {
    struct Case {
        const char* what;
        std::function<void(RaycastWorld&)> change;
        Vec2 at;
        std::string expected;
    };
    // A null change leaves the world as built, and an empty expected name means that nothing is
    // hit.
    const Case cases[] = {
        {"overlap goes to the later sibling", nullptr, {300, 300}, "Front"},
        {"only the back one", nullptr, {150, 150}, "Back"},
        {"a child is drawn over its parent", nullptr, {50, 50}, "BackChild"},
        {"nothing there", nullptr, {1500, 1000}, ""},
        {"a non-target on top lets it through",
         [](RaycastWorld& w) { w.front->GetComponent<Image>()->raycastTarget = false; },
         {300, 300},
         "Back"},
        {"a disabled image takes nothing",
         [](RaycastWorld& w) { w.front->GetComponent<Image>()->enabled = false; },
         {300, 300},
         "Back"},
        {"an inactive node takes nothing",
         [](RaycastWorld& w) { w.front->SetActive(false); },
         {300, 300},
         "Back"},
        {"nor do the children of an inactive node",
         [](RaycastWorld& w) { w.back->SetActive(false); },
         {50, 50},
         ""},
        {"a transparent image still takes presses",
         [](RaycastWorld& w) { w.front->GetComponent<Image>()->color = Color::Clear(); },
         {300, 300},
         "Front"},
        {"a scaled-up node takes presses where it is drawn",
         [](RaycastWorld& w) {
             // Three times 100 reaches 300 from the corner at the origin, so (250, 150) now lies
             // on the child. Front starts at y 200 and does not cover that point.
             w.backChild->SetLocalScale({3, 3, 1});
         },
         {250, 150},
         "BackChild"},
        {"outside a canvas is not UI",
         [](RaycastWorld& w) {
             // This image covers the tested point and is added last, but hangs from the root and
             // not from the canvas, so Front must still win.
             w.AddImage(w.scene.Root(), "World", {0, 0}, {2048, 1536});
         },
         {300, 300},
         "Front"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps one change from leaking into the next.
        RaycastWorld world;
        if (c.change) c.change(world);
        UiSystem ui{world.scene, world.screen};
        Node* hit = ui.RaycastTarget(c.at);
        EXPECT_EQ(hit ? hit->name : "", c.expected);
        // An image takes a press even with no button or handler on it, so the answer is true
        // exactly when the raycast hits something.
        EXPECT_EQ(ui.HandlePointer(At(Kind::Down, c.at)), !c.expected.empty());
    }
}

// A button at (100..400, 100..200) with an icon child, over a full-screen surface that has a
// pointer handler.
class UiGestures : public test_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Added before the button, so the button lies on top wherever the two overlap. Being
        // transparent does not stop it from taking presses.
        Node& surface = AddImage(*canvasNode, "Surface", {0, 0}, {2048, 1536});
        surface.GetComponent<Image>()->color = Color::Clear();
        auto& handler = surface.AddComponent<PointerHandler>();
        subs.push_back(handler.onPointerDown.Subscribe([this](Vec2 p) { Log("down", p); }));
        subs.push_back(handler.onDrag.Subscribe([this](Vec2 p) { Log("drag", p); }));
        subs.push_back(handler.onPointerUp.Subscribe([this](Vec2 p) { Log("up", p); }));
        buttonNode = &AddImage(*canvasNode, "Button", {100, 100}, {300, 100});
        button = &buttonNode->AddComponent<Button>();
        subs.push_back(button->onClick.Subscribe([this] { ++clicks; }));
        AddImage(*buttonNode, "Icon", {0, 0}, {50, 50});
    }
    // Cuts the coordinates to whole numbers so that the log can be compared as plain text, for
    // example "drag 200,150".
    void Log(const char* what, Vec2 p) {
        log.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    // Drops the results of HandlePointer; ReportsWhetherItTookTheEvent checks those.
    void Run(const std::vector<PointerEvent>& events) {
        for (const auto& e : events) ui.HandlePointer(e);
    }

    UiSystem ui{scene, screen};
    Node* buttonNode = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> log;
    // Declared last and so destroyed first, before the log and the counter that the subscribed
    // lambdas write to.
    std::vector<Subscription> subs;
};

TEST_F(UiGestures, ClickNeedsPressAndReleaseOnTheInteractableButton) {
    // The first point lies on the bare button, the second also on its icon, which spans 100..150
    // both ways, and the third on the surface alone.
    const Vec2 on{200, 150}, icon{120, 120}, off{1000, 1000};
    struct Case {
        const char* what;
        std::vector<PointerEvent> events;
        bool interactable;
        int clicks;
    };
    // The button keeps the press while the finger is away, so coming back before the release still
    // clicks. A press that began on the surface never turns into a click on the button.
    const Case cases[] = {
        {"tap", {At(Kind::Down, on), At(Kind::Up, on)}, true, 1},
        {"tap on its icon", {At(Kind::Down, icon), At(Kind::Up, icon)}, true, 1},
        {"slide off and lift", {At(Kind::Down, on), At(Kind::Move, off), At(Kind::Up, off)}, true, 0},
        {"slide off and back",
         {At(Kind::Down, on), At(Kind::Move, off), At(Kind::Move, on), At(Kind::Up, on)},
         true,
         1},
        {"press elsewhere, lift on it", {At(Kind::Down, off), At(Kind::Move, on), At(Kind::Up, on)}, true, 0},
        {"cancelled", {At(Kind::Down, on), At(Kind::Cancel, on)}, true, 0},
        {"not interactable", {At(Kind::Down, on), At(Kind::Up, on)}, false, 0},
        {"two taps", {At(Kind::Down, on), At(Kind::Up, on), At(Kind::Down, on), At(Kind::Up, on)}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run on one button and one UiSystem, so the count and the flag are set anew for
        // each.
        clicks = 0;
        button->interactable = c.interactable;
        Run(c.events);
        EXPECT_EQ(clicks, c.clicks);
        // Each sequence, the cancelled one too, must end with nothing held, or the next case would
        // start in the middle of a gesture.
        EXPECT_EQ(ui.PressedNode(), nullptr);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(UiGestures, TurningOffInteractableWhilePressedLosesTheClick) {
    Run({At(Kind::Down, {200, 150})});
    EXPECT_TRUE(button->IsPressed());
    // The press was taken while the button was still interactable, so this shows that the flag
    // counts at the release too.
    button->interactable = false;
    Run({At(Kind::Up, {200, 150})});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiGestures, DragsAndReleaseGoToThePressedNode) {
    // The moves cross the button, which is on top; the gesture stays with the surface.
    Run({At(Kind::Down, {10, 10}), At(Kind::Move, {200, 150}), At(Kind::Move, {600, 700}),
         At(Kind::Up, {250, 150})});
    // The release at (250, 150) is over the button, yet the surface hears it and no click is
    // counted.
    EXPECT_EQ(log, (std::vector<std::string>{"down 10,10", "drag 200,150", "drag 600,700", "up 250,150"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiGestures, CancelReleasesWithoutClick) {
    Run({At(Kind::Down, {10, 10}), At(Kind::Cancel, {20, 20})});
    // The handler hears a cancel as an ordinary up, at the position the cancel carries.
    EXPECT_EQ(log, (std::vector<std::string>{"down 10,10", "up 20,20"}));
}

TEST_F(UiGestures, HandlerUpTheTreeHearsPressesOnChildren) {
    // Bubble has no handler of its own. The raycast still returns Bubble itself, while its parent
    // Surface hears the press.
    Node& bubble = AddImage(*scene.Find("Surface"), "Bubble", {1000, 1000}, {100, 100});
    Run({At(Kind::Down, {1050, 1050}), At(Kind::Up, {1050, 1050})});
    EXPECT_EQ(ui.RaycastTarget({1050, 1050}), &bubble);
    EXPECT_EQ(log, (std::vector<std::string>{"down 1050,1050", "up 1050,1050"}));
}

TEST_F(UiGestures, ReportsWhetherItTookTheEvent) {
    // With no press before them, a move and a release belong to no gesture and are not taken.
    EXPECT_FALSE(ui.HandlePointer(At(Kind::Move, {10, 10})));
    EXPECT_FALSE(ui.HandlePointer(At(Kind::Up, {10, 10})));
    // With the surface off nothing lies under (10, 10), so the press there falls through.
    scene.Find("Surface")->SetActive(false);
    EXPECT_FALSE(ui.HandlePointer(At(Kind::Down, {10, 10})));
    EXPECT_TRUE(ui.HandlePointer(At(Kind::Down, {200, 150})));
    // The button still owns the gesture, so events far outside it are taken until the release.
    EXPECT_TRUE(ui.HandlePointer(At(Kind::Move, {10, 10})));
    EXPECT_FALSE(button->IsPressed());  // not over it any more
    EXPECT_TRUE(ui.HandlePointer(At(Kind::Up, {10, 10})));
}

}  // namespace
