/*
 * Checks how anchors, pivots, offsets and scales become rectangles. RectIn is tested alone against
 * a fixed parent, then whole node trees are laid out on a canvas. CanvasRect gives the layout in
 * canvas units before node scale, and ScreenRect gives pixels after the canvas factor and the
 * scales of the node and its ancestors. Rectangles start at the lower-left corner, with y growing
 * upwards.
 */
#include <gtest/gtest.h>

#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui_fixture.h"

using namespace mj;
using test_support::ExpectRectNear;

namespace {

// The size is added to the span between the anchors, so it is the full size when the anchors meet
// and a margin, often negative, when they are apart.
struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

// The top bar shows the steps: width 2048 - 40 = 2008, height 0 + 120. Its pivot lands at (1024,
// 1536 - 10), and stepping back by half the width and the full height gives the corner (20, 1406).
TEST(UiRectTransform, PlacesItselfInTheParentRect) {
    const Rect parent{0, 0, 2048, 1536};
    const AnchorCase cases[] = {
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {50, 25, 1948, 1486}},
        {"stretched and moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -20}, {0, 0}, {10, -20, 2048, 1536}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1828, 1406, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {300, 50}, {10, 20, 300, 50}},
        {"centre, pivot top-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {1024, 668, 100, 100}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 120}, {20, 1406, 2008, 120}},
        // On stretched anchors the pivot picks the reference point and the side that grows.
        {"left half, pivot top-right", {0, 0}, {0.5f, 1}, {1, 1}, {0, 0}, {100, 0}, {-100, 0, 1124, 1536}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform rect;
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        ExpectRectNear(rect.RectIn(parent), c.expected);
    }
}

class UiLayout : public test_support::UiTest {};

TEST_F(UiLayout, NestedRectsUseTheNearestRectAncestor) {
    Node& panel = AddRect(*canvasNode, "Panel", {0, 0}, {0, 0}, {100, 200}, {800, 400});
    Node& group = panel.AddChild("Group");  // no rect: fills the panel
    Node& corner = AddRect(group, "Corner", {1, 1}, {1, 1}, {-10, -10}, {50, 40});
    auto& stretch = group.AddChild("Fill").AddComponent<RectTransform>();
    stretch.Stretch();
    stretch.sizeDelta = {-20, -20};
    // The panel's top-right corner is (900, 600). The offset of -10 and the size 50x40, with the
    // pivot in the top-right corner, lead to (840, 550).
    ExpectRectNear(corner.GetComponent<RectTransform>()->CanvasRect(), {840, 550, 50, 40});
    ExpectRectNear(stretch.CanvasRect(), {110, 210, 780, 380});
}

TEST_F(UiLayout, ScreenRectFollowsTheScreenShape) {
    Node& corner = AddRect(*canvasNode, "Corner", {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    Node& middle = AddRect(*canvasNode, "Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* cornerRect = corner.GetComponent<RectTransform>();
    auto* middleRect = middle.GetComponent<RectTransform>();

    // The canvas stays 2048x1536, so the corner's layout position (1828, 1406) is simply halved to
    // (914, 703).
    screen.Resize(1024, 768);  // 4:3 at half the reference height
    EXPECT_FLOAT_EQ(canvasNode->GetComponent<Canvas>()->ScaleFactor(screen), 0.5f);
    ExpectRectNear(cornerRect->ScreenRect(), {914, 703, 100, 50});
    ExpectRectNear(middleRect->ScreenRect(), {412, 334, 200, 100});

    screen.Resize(1920, 1080);  // 16:9: a wider canvas, corners stay in the corners
    // The height alone sets the factor, about 0.703. The canvas grows to about 2731 units wide,
    // and the corner keeps its distance from the right edge: 20 + 200 units, hence 220 * s.
    const float s = 1080.0f / 1536.0f;
    ExpectRectNear(canvasNode->GetComponent<Canvas>()->CanvasRect(screen), {0, 0, 1920 / s, 1536});
    ExpectRectNear(cornerRect->ScreenRect(), {1920 - 220 * s, 1406 * s, 200 * s, 100 * s});
    ExpectRectNear(middleRect->ScreenRect(), {960 - 200 * s, 540 - 100 * s, 400 * s, 200 * s});
    Vec2 centre = middleRect->ScreenPosition();
    EXPECT_NEAR(centre.x, 960, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
}

TEST_F(UiLayout, NodeScaleScalesAboutThePivot) {
    Node& cornerPivot = AddRect(*canvasNode, "A", {0, 0}, {0, 0}, {100, 100}, {200, 100});
    Node& centrePivot = AddRect(*canvasNode, "B", {0, 0}, {0.5f, 0.5f}, {200, 150}, {200, 100});
    cornerPivot.SetLocalScale({2, 2, 1});
    centrePivot.SetLocalScale({2, 2, 1});
    // Both rects start as the same {100, 100, 200, 100}. Scaling about the corner keeps (100, 100)
    // fixed, while scaling about the centre keeps (200, 150) fixed and moves the corner to (0,
    // 50).
    ExpectRectNear(cornerPivot.GetComponent<RectTransform>()->ScreenRect(), {100, 100, 400, 200});
    ExpectRectNear(centrePivot.GetComponent<RectTransform>()->ScreenRect(), {0, 50, 400, 200});
    // The canvas rect is the layout before scale.
    ExpectRectNear(centrePivot.GetComponent<RectTransform>()->CanvasRect(), {100, 100, 200, 100});
}

TEST_F(UiLayout, AncestorScaleMovesAndShrinksChildren) {
    Node& panel = AddRect(*canvasNode, "Panel", {0, 0}, {0, 0}, {0, 0}, {1000, 1000});
    // Pivot and position change together, so the panel still covers 0-1000 on both axes but now
    // scales about (500, 500).
    panel.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    panel.GetComponent<RectTransform>()->anchoredPosition = {500, 500};
    Node& child = AddRect(panel, "Child", {0, 0}, {0, 0}, {100, 100}, {200, 100});
    panel.SetLocalScale({0.5f, 0.5f, 1});
    child.SetLocalPosition({999, 999, 0});  // unused by UI layout
    auto* rect = child.GetComponent<RectTransform>();
    // The child's corner at 100 is 400 below the panel's pivot; halved, that gives 500 - 200 = 300
    // on each axis.
    ExpectRectNear(rect->ScreenRect(), {300, 300, 100, 50});
    EXPECT_EQ(rect->ScreenPosition(), (Vec2{300, 300}));
    child.SetLocalScale({-1, 1, 1});  // a mirrored child still has a proper rect
    // The child's pivot stays at x = 300 and the rect flips to its left, so x becomes 200 and the
    // width stays positive.
    ExpectRectNear(rect->ScreenRect(), {200, 300, 100, 50});
}

}  // namespace
