/*
 * Compares the world bounds and point tests of box and polygon colliders with results worked out
 * by hand. Each test places a node, gives it a collider and asks WorldBounds, Contains or both.
 * Bounds are upright rectangles written as lower-left corner, width and height, while Contains
 * follows the turned or slanted shape itself, so a point can be inside the one and outside the
 * other.
 */
#include <gtest/gtest.h>

#include "core/Node.h"
#include "physics/BoxCollider.h"
#include "physics/PolygonCollider.h"

using namespace mj;

namespace {

// Turning by sine and cosine leaves small rounding errors, so each field gets a tolerance.
void ExpectRectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.w, expected.w, 1e-4f);
    EXPECT_NEAR(actual.h, expected.h, 1e-4f);
}

TEST(BoxColliderBounds, FollowRotationScaleOffsetAndParents) {
    // The half sides 1 and 0.5 each reach out by their length times the root of a half, together
    // about 1.06.
    const float d = 1.5f * std::sqrt(0.5f);  // half the width of a 2x1 box turned 45 degrees
    struct Case {
        const char* what;
        float rotation;
        Vec2 scale, offset;
        Rect expected;
    };
    for (const Case& c : {
             // Centred on (3, 4), a 2x1 box starts at (2, 3.5). In the last case the offset (1, 0)
             // turns into (0, 1), so the centre is (3, 5) and the 1x2 bounds start at (2.5, 4).
             // Mirroring must not make the width negative.
             Case{"plain", 0, {1, 1}, {}, {2, 3.5f, 2, 1}},
             Case{"quarter turn", 90, {1, 1}, {}, {2.5f, 3, 1, 2}},
             Case{"diagonal", 45, {1, 1}, {}, {3 - d, 4 - d, 2 * d, 2 * d}},
             Case{"scaled", 0, {2, 3}, {}, {1, 2.5f, 4, 3}},
             Case{"mirrored", 0, {-1, 1}, {}, {2, 3.5f, 2, 1}},
             Case{"offset turns with the node", 90, {1, 1}, {1, 0}, {2.5f, 4, 1, 2}},
         }) {
        SCOPED_TRACE(c.what);
        Node node;
        node.SetLocalPosition({3, 4});
        node.SetLocalRotation({0, 0, c.rotation});
        node.SetLocalScale({c.scale.x, c.scale.y, 1});
        auto& box = node.AddComponent<BoxCollider>();
        box.size = {2, 1};
        box.offset = c.offset;
        ExpectRectNear(box.WorldBounds(), c.expected);
    }
}

TEST(BoxColliderBounds, IncludeTheParentsTransform) {
    Node parent;
    parent.SetLocalPosition({10, 0});
    parent.SetLocalRotation({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Node& child = parent.AddChild("Child");
    child.SetLocalPosition({1, 0});
    auto& box = child.AddComponent<BoxCollider>();
    box.size = {2, 1};
    // The child's (1, 0) is doubled and turned to (0, 2), which puts its centre at (10, 2). The
    // box becomes 4x2 and, turned, 2x4.
    ExpectRectNear(box.WorldBounds(), {9, 0, 2, 4});
}

TEST(ColliderContains, UsesTheExactTurnedShapeNotItsBounds) {
    Node node;
    node.SetLocalRotation({0, 0, 45});
    auto& box = node.AddComponent<BoxCollider>();
    Vec2 corner{0.65f, 0.65f};  // inside the bounds, outside the diamond
    EXPECT_TRUE(box.WorldBounds().Contains(corner));
    EXPECT_FALSE(box.Contains(corner));
    // The box keeps its default size; its turned corner lies about 0.707 from the centre, between
    // these two heights.
    EXPECT_TRUE(box.Contains({0, 0.69f}));
    EXPECT_FALSE(box.Contains({0, 0.72f}));
}

TEST(ColliderContains, PolygonFollowsItsNode) {
    Node node;
    node.SetLocalPosition({5, 0});
    node.SetLocalScale({2, 2, 1});
    auto& triangle = node.AddComponent<PolygonCollider>();
    // In the world the corners are (5, 0), (7, 0) and (5, 2), so the slanted side is where x + y =
    // 7: 6.9 is inside and 8.1 is outside.
    triangle.points = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_TRUE(triangle.Contains({5.5f, 0.5f}));
    EXPECT_TRUE(triangle.Contains({6.5f, 0.4f}));
    EXPECT_FALSE(triangle.Contains({6.5f, 1.6f}));  // beyond the slanted side
    EXPECT_FALSE(triangle.Contains({0.5f, 0.5f}));  // where it would be without the node
    ExpectRectNear(triangle.WorldBounds(), {5, 0, 2, 2});
}

TEST(ColliderContains, ConcavePolygonLeavesItsNotchOut) {
    Node node;
    auto& shape = node.AddComponent<PolygonCollider>();
    shape.points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};  // a U
    EXPECT_TRUE(shape.Contains({0.5f, 2.5f}));
    EXPECT_TRUE(shape.Contains({2.5f, 2.5f}));
    // The notch runs from x = 1 to 2 above y = 1; a test against the bounds or the convex hull
    // would wrongly accept this point.
    EXPECT_FALSE(shape.Contains({1.5f, 2}));
}

}  // namespace
