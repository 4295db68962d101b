/*
 * Checks that box and polygon colliders are built from JSON, and that malformed or unusable shapes
 * end in ContentError. The fixture registers the physics readers before each test, and Read parses
 * a text and applies it to the fixture's node, so texts read in one test share that node.
 */
#include <gtest/gtest.h>

#include "animphys_load_context.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsReaders.h"
#include "physics/PolygonCollider.h"

using namespace mj;
using nlohmann::json;

namespace {

class ColliderReaders : public ::testing::Test {
  protected:
    void SetUp() override { RegisterPhysicsReaders(readers); }
    void Read(const char* text) { test_support::ReadComponent(readers, node, json::parse(text), ctx); }
    ComponentReaders readers;
    test_support::FakeLoadContext ctx;
    Node node;
};

TEST_F(ColliderReaders, ReadBoxAndPolygon) {
    Read(R"({"type": "box_collider", "size": [2, 1], "offset": [0.5, 0], "trigger": true})");
    Read(R"({"type": "polygon_collider", "points": [[0, 0], [1, 0], [0, 1]]})");
    auto* box = node.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec2{2, 1}));
    EXPECT_EQ(box->offset, (Vec2{0.5f, 0}));
    EXPECT_TRUE(box->isTrigger);
    auto* polygon = node.GetComponent<PolygonCollider>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->points.size(), 3u);
    // The polygon text has no "trigger" key, so this pins the default, and also that the box's
    // true does not carry over to the next read.
    EXPECT_FALSE(polygon->isTrigger);
}

TEST_F(ColliderReaders, RejectBrokenShapes) {
    // The points (0, 0), (1, 1), (2, 2) lie on one line and enclose no area. 3.4e38 still fits in
    // a float, whose largest value is about 3.403e38, so testing the parsed number for infinity
    // would not catch it.
    for (const char* text : {
             R"({"type": "box_collider", "size": [-1, 1]})",
             R"({"type": "box_collider", "trigger": 1})",
             R"({"type": "polygon_collider", "points": [[0, 0], [1, 0]]})",
             R"({"type": "polygon_collider", "points": [[0, 0], [1, 0], [0]]})",
             // Nothing a child could touch, or nowhere a child could reach.
             R"({"type": "box_collider", "size": [0, 1]})",
             R"({"type": "box_collider", "size": [1e9, 1]})",
             R"({"type": "box_collider", "offset": [3.4e38, 0]})",
             R"({"type": "polygon_collider", "points": [[0, 0], [1, 1], [2, 2]]})",
             R"({"type": "polygon_collider", "points": [[0, 0], [1, 0], [0, 3.4e38]]})",
         }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), ContentError);
    }
}

TEST_F(ColliderReaders, ANodeScaledZeroCanNotHoldACollider) {
    for (Vec3 scale : {Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
        // A new node for each scale, with the other axes left at 1, so a single zero has to cause
        // the refusal.
        Node flat;
        flat.SetLocalScale(scale);
        EXPECT_THROW(
            test_support::ReadComponent(readers, flat, json::parse(R"({"type": "box_collider"})"), ctx),
            ContentError);
    }
}

}  // namespace
