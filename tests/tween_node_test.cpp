/*
 * Checks the tween shorthands for nodes and sprites against a real parent and child, so that a
 * mix-up of world and local space shows in the numbers. Each test starts a tween through
 * NodeTweens, advances the TweenManager by hand and reads the node or sprite back. The rotation
 * tests also look at the halfway point, since the end alone does not tell which way the node
 * turned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

using namespace mj;

namespace {

// A child of a moved, scaled parent, so world and local values differ.
class TweenNode : public ::testing::Test {
  protected:
    // The child at local (1, 1, 1) is at world (12, 22, 1): 10 + 2 * 1, 20 + 2 * 1, 0 + 1.
    TweenNode() : node(root.AddChild("child")) {
        root.SetLocalPosition({10, 20, 0});
        root.SetLocalScale({2, 2, 1});
        node.SetLocalPosition({1, 1, 1});
    }
    // Advances two seconds, twice the length of the tweens here, so they are over and a further
    // update would show if one still wrote.
    void Finish() {
        for (int i = 0; i < 8; ++i) tweens.Update(0.25f, 0.25f);
    }

    TweenManager tweens;
    NodeTweens nodes{tweens};
    Node root{"root"};
    // Refers to the child that root creates, so root has to be declared first.
    Node& node;
};

}  // namespace

// World targets are turned back into local values by the parent: Move to (14, 26, 3) gives ((14 -
// 10) / 2, (26 - 20) / 2, 3) = (2, 3, 3). Each row also lists the values that must stay as they
// were.
TEST_F(TweenNode, ShorthandsChangeOnlyWhatTheySay) {
    struct Case {
        std::string name;
        std::function<void(NodeTweens&, Node&)> start;
        Vec3 world, local, scale;
    };
    const Case cases[] = {
        {"Move",
         [](NodeTweens& t, Node& n) {
             t.Move(n, {14, 26, 3}, 1);
         },
         {14, 26, 3},
         {2, 3, 3},
         {1, 1, 1}},
        {"MoveX", [](NodeTweens& t, Node& n) { t.MoveX(n, 16, 1); }, {16, 22, 1}, {3, 1, 1}, {1, 1, 1}},
        {"MoveY", [](NodeTweens& t, Node& n) { t.MoveY(n, 18, 1); }, {12, 18, 1}, {1, -1, 1}, {1, 1, 1}},
        {"MoveZ", [](NodeTweens& t, Node& n) { t.MoveZ(n, 4, 1); }, {12, 22, 4}, {1, 1, 4}, {1, 1, 1}},
        {"LocalMove",
         [](NodeTweens& t, Node& n) {
             t.LocalMove(n, {2, 3, 0}, 1);
         },
         {14, 26, 0},
         {2, 3, 0},
         {1, 1, 1}},
        {"LocalMoveX",
         [](NodeTweens& t, Node& n) { t.LocalMoveX(n, 3, 1); },
         {16, 22, 1},
         {3, 1, 1},
         {1, 1, 1}},
        {"LocalMoveY",
         [](NodeTweens& t, Node& n) { t.LocalMoveY(n, 2, 1); },
         {12, 24, 1},
         {1, 2, 1},
         {1, 1, 1}},
        {"LocalMoveZ",
         [](NodeTweens& t, Node& n) { t.LocalMoveZ(n, 2, 1); },
         {12, 22, 2},
         {1, 1, 2},
         {1, 1, 1}},
        {"Scale", [](NodeTweens& t, Node& n) { t.Scale(n, 3, 1); }, {12, 22, 1}, {1, 1, 1}, {3, 3, 3}},
        {"ScaleVec",
         [](NodeTweens& t, Node& n) {
             // The vector form sets each axis by itself; the scalar form in the row above writes 3
             // to all of them, z included.
             t.Scale(n, Vec3{2, 4, 1}, 1);
         },
         {12, 22, 1},
         {1, 1, 1},
         {2, 4, 1}},
        {"ScaleX", [](NodeTweens& t, Node& n) { t.ScaleX(n, 5, 1); }, {12, 22, 1}, {1, 1, 1}, {5, 1, 1}},
        {"ScaleY", [](NodeTweens& t, Node& n) { t.ScaleY(n, 5, 1); }, {12, 22, 1}, {1, 1, 1}, {1, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The node is shared by all rows, so each one has to start from the same pose.
        node.SetLocalPosition({1, 1, 1});
        node.SetLocalScale({1, 1, 1});
        c.start(nodes, node);
        Finish();
        EXPECT_EQ(node.Position(), c.world);
        EXPECT_EQ(node.LocalPosition(), c.local);
        EXPECT_EQ(node.LocalScale(), c.scale);
    }
}

// From 350 to 10 the short way is +20, passing 360 at half time; from 0 to 270 it is -90, passing
// -45.
TEST_F(TweenNode, RotateTakesTheShortestWay) {
    struct Case {
        float from, to, halfway;
    };
    for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 270, -45}, Case{90, 180, 135}}) {
        SCOPED_TRACE(c.from);
        node.SetRotation({0, 0, c.from});
        nodes.Rotate(node, c.to, 1).SetEase(Ease::Linear);
        for (int i = 0; i < 2; ++i) tweens.Update(0.25f, 0.25f);
        EXPECT_NEAR(node.Rotation().z, c.halfway, 1e-3f);
        Finish();
        // The angle may end a full turn away from the target, 370 for 10, so only the difference
        // modulo 360 counts.
        EXPECT_NEAR(DeltaAngle(node.Rotation().z, c.to), 0, 1e-3f);
    }
}

// A relative turn is not shortened: 720 would otherwise come down to no turn at all. Halfway the
// local angle is 360, and the parent's 30 makes it 390 in the world.
TEST_F(TweenNode, RelativeRotateTurnsTheWholeWay) {
    root.SetLocalRotation({0, 0, 30});
    nodes.LocalRotate(node, 720, 1).SetRelative().SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(node.LocalRotation().z, 360, 1e-3f);
    EXPECT_NEAR(node.Rotation().z, 390, 1e-3f);
    Finish();
    EXPECT_NEAR(node.LocalRotation().z, 720, 1e-3f);
}

TEST_F(TweenNode, FadeAndTintBelongToTheNode) {
    auto& sprite = node.AddComponent<SpriteRenderer>();
    nodes.Fade(sprite, 0, 1).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    nodes.Tint(sprite, Color{0, 0, 0, 1}, 1);
    nodes.Move(node, {0, 0}, 1);
    EXPECT_TRUE(tweens.IsTweening(&node));
    EXPECT_FALSE(tweens.IsTweening(&sprite));
    // The fade, the tint and the move all count, because sprite tweens are registered under the
    // node and not under the component.
    EXPECT_EQ(tweens.Kill(&node), 3);
    Finish();
    // Neither the fade to 0 nor the tint to alpha 1 may go on, so the alpha stays where the kill
    // found it.
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_EQ(node.LocalPosition(), (Vec3{1, 1, 1}));
}
