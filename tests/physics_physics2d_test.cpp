/*
 * Exercises three parts of Physics2D: Overlap between two colliders, HitTest for the node under a
 * point, and Step, which raises trigger events when overlaps begin and end. The tests build small
 * scenes from unit boxes with AddBox. The hit tests vary draw order, tree order and activity, and
 * the trigger tests move or switch nodes between steps and compare a log of the events both sides
 * heard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Scene.h"
#include "core/SpriteRenderer.h"
#include "physics/BoxCollider.h"
#include "physics/Physics2D.h"

using namespace mj;

namespace {

Node& AddBox(Node& parent, const std::string& name, Vec2 at, bool trigger = false, float rotation = 0) {
    Node& n = parent.AddChild(name);
    n.SetLocalPosition(at);
    n.SetLocalRotation({0, 0, rotation});
    // The size stays at its default of 1x1, which the distances in the tests below rely on.
    n.AddComponent<BoxCollider>().isTrigger = trigger;
    return n;
}

void AddSprite(Node& n, int order) {
    n.AddComponent<SpriteRenderer>().sortingOrder = order;
}

TEST(Physics2DOverlap, TurnedBoxesOverlapWhenTheirBoundsDo) {
    Node root;
    auto& a = *AddBox(root, "A", {0, 0}, false, 45).GetComponent<BoxCollider>();
    // A unit box turned 45 degrees has bounds reaching about 0.707 each way. Centres 1.3 apart on
    // both axes are under the 1.414 at which bounds part, and 1.5 is over it.
    auto& b = *AddBox(root, "B", {1.3f, 1.3f}, false, 45).GetComponent<BoxCollider>();
    auto& far = *AddBox(root, "Far", {1.5f, 1.5f}, false, 45).GetComponent<BoxCollider>();
    EXPECT_FALSE(a.Contains({0.65f, 0.65f}));  // the diamonds themselves are apart
    EXPECT_TRUE(Physics2D::Overlap(a, b));
    EXPECT_TRUE(Physics2D::Overlap(b, a));
    EXPECT_FALSE(Physics2D::Overlap(a, far));
}

class Physics2DHitTest : public ::testing::Test {
  protected:
    Node& Root() { return scene.Root(); }
    Scene scene;
    // Built from the scene, so it must be declared after it.
    Physics2D physics{scene};
};

TEST_F(Physics2DHitTest, PicksTheTopDrawnAndSkipsIgnoredLayerInactiveAndDisabled) {
    AddSprite(AddBox(Root(), "Back", {0, 0}), 5);
    // Front spans x from -0.3 to 0.7 and Back from -0.5 to 0.5, so both lie under (0, 0) but Back
    // alone of the two under (-0.45, 0).
    Node& front = AddBox(Root(), "Front", {0.2f, 0});
    AddSprite(front.AddChild("Body").AddChild("Art"), 1);
    // With Glow's 7 Front beats Back's 5; had the deeper Art decided with its 1, Back would win.
    AddSprite(front.AddChild("Glow"), 7);  // nearer to Front than Art, so it decides
    Node& ignored = AddBox(Root(), "Ignored", {0, 0});
    ignored.layer = 2;
    // The excluded nodes have the highest orders, 50, 60 and 70, so each would win the hit if its
    // exclusion did not work.
    AddSprite(ignored, 50);
    Node& hidden = AddBox(Root().AddChild("Folder"), "Hidden", {0, 0});
    AddSprite(hidden, 60);
    // The parent is switched off and not the node itself, so the test covers inactivity that comes
    // from above.
    hidden.Parent()->SetActive(false);
    Node& disabled = AddBox(Root(), "Disabled", {0, 0});
    AddSprite(disabled, 70);
    disabled.GetComponent<BoxCollider>()->enabled = false;

    EXPECT_EQ(physics.HitTest({0, 0}), &front);
    EXPECT_EQ(physics.HitTest({-0.45f, 0}), Root().Find("Back"));
    EXPECT_EQ(physics.HitTest({5, 5}), nullptr);
}

TEST_F(Physics2DHitTest, EqualOrderGoesToTheLaterInTreeOrder) {
    AddBox(Root(), "First", {0, 0});
    Node& second = AddBox(Root(), "Second", {0, 0});
    Node& group = Root().AddChild("Group");
    Node& nested = AddBox(group, "Nested", {0.4f, 0});
    // No box has a sprite, so the orders are equal. Nested spans -0.1 to 0.9 and comes last in the
    // tree although it is deeper; at -0.3 it is out of reach and Second wins over First.
    EXPECT_EQ(physics.HitTest({0.3f, 0}), &nested);
    EXPECT_EQ(physics.HitTest({-0.3f, 0}), &second);
}

TEST_F(Physics2DHitTest, MissesTheCornersOfATurnedBox) {
    Node& diamond = AddBox(Root(), "Diamond", {0, 0}, false, 45);
    EXPECT_EQ(physics.HitTest({0, 0.6f}), &diamond);
    // Inside the bounds, which reach 0.707, but beyond the slanted side, where x + y is about
    // 0.707.
    EXPECT_EQ(physics.HitTest({0.6f, 0.6f}), nullptr);
}

// A trigger "Hand" moving along x over a solid "Star" tagged "star".
class Physics2DTriggers : public ::testing::Test {
  protected:
    void SetUp() override {
        star.tag = "star";
        hand.tag = "hand";
        Watch(hand, "hand");
        Watch(star, "star");
    }
    // Logs who heard the event, then + for enter or - for exit, then the other node's tag:
    // "hand+star" means the hand was told of the star. The name is captured by value because the
    // handlers outlive this call.
    void Watch(Node& n, const std::string& who) {
        auto& c = *n.GetComponent<BoxCollider>();
        subs.push_back(
            c.onTriggerEnter.Subscribe([this, who](Node& other) { log.push_back(who + "+" + other.tag); }));
        subs.push_back(
            c.onTriggerExit.Subscribe([this, who](Node& other) { log.push_back(who + "-" + other.tag); }));
    }
    // Moves once and then steps in place, so extra frames show whether a lasting overlap raises
    // anything more.
    void MoveHandTo(float x, int frames = 1) {
        hand.SetLocalPosition({x, 0});
        for (int i = 0; i < frames; ++i) physics.Step();
    }

    using Log = std::vector<std::string>;
    Scene scene;
    Physics2D physics{scene};
    // Members are set up in the order they are declared, so the scene must come before the nodes
    // added to it. Both nodes exist by the time SetUp tags and watches them.
    Node& hand = AddBox(scene.Root(), "Hand", {-5, 0}, true);
    Node& star = AddBox(scene.Root(), "Star", {0, 0});
    Log log;
    std::vector<Subscription> subs;
};

TEST_F(Physics2DTriggers, EnterFiresOncePerOverlapStartOnBothSides) {
    MoveHandTo(-5, 3);
    EXPECT_TRUE(log.empty());
    MoveHandTo(-0.5f, 4);
    // The hand goes from one edge of the star to the other, but the boxes overlap at both places,
    // so this counts as the same overlap and adds no event.
    MoveHandTo(0.5f, 4);
    EXPECT_EQ(log, (Log{"hand+star", "star+hand"}));
    MoveHandTo(5);
    EXPECT_EQ(log, (Log{"hand+star", "star+hand", "hand-star", "star-hand"}));
    MoveHandTo(0);
    // Two enters, two exits and two enters again: a pair that has parted can start afresh.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log[4], "hand+star");
}

TEST_F(Physics2DTriggers, SolidPairsRaiseNothing) {
    hand.GetComponent<BoxCollider>()->isTrigger = false;
    MoveHandTo(0, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(Physics2DTriggers, SwitchingOffEndsTheOverlapAndSwitchingOnStartsItAgain) {
    MoveHandTo(0);
    star.SetActive(false);
    physics.Step();
    // The exit is raised by the next step, and the star hears it although it is inactive.
    EXPECT_EQ(log.back(), "star-hand");
    // A second step while the star is off must add nothing; the exact log at the end would show
    // it.
    physics.Step();
    star.SetActive(true);
    physics.Step();
    EXPECT_EQ(log, (Log{"hand+star", "star+hand", "hand-star", "star-hand", "hand+star", "star+hand"}));
}

TEST_F(Physics2DTriggers, HandlerMayDeactivateNodesDuringStep) {
    // The star spans -0.5 to 0.5 and this box 0.1 to 1.1, so they overlap from the start, but no
    // step has run yet to notice it.
    Node& other = AddBox(scene.Root(), "OtherHand", {0.6f, 0}, true);
    other.tag = "other";
    Watch(other, "other");
    // Switches the star off in the middle of a step, while another pair with the star is still to
    // be dealt with.
    auto collect =
        star.GetComponent<BoxCollider>()->onTriggerEnter.Subscribe([this](Node&) { star.SetActive(false); });
    // At -0.6 the hand spans -1.1 to -0.1: it touches the star but not the other hand, so both
    // hands meet the star in the same step.
    MoveHandTo(-0.6f);
    // The star went away on its first touch, so the other hand never met it.
    EXPECT_EQ(log, (Log{"hand+star", "star+hand"}));
    physics.Step();
    // Exits go to the pair that had an enter; the other hand never had one, so it hears nothing.
    EXPECT_EQ(log, (Log{"hand+star", "star+hand", "hand-star", "star-hand"}));
}

}  // namespace
