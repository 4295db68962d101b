/*
 * Pins down the behaviour of the engine's core types: the node tree and its transforms, the
 * camera, the random source and events. Tests build their own small objects, so they share no
 * state and can run in any order. The placement tests start from one fixture tree whose holder is
 * moved, turned and scaled at once, so a transform applied in the wrong order shows up as a wrong
 * position.
 */
#include <gtest/gtest.h>

#include "core/Camera.h"
#include "core/Event.h"
#include "core/Node.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/SpriteRenderer.h"

using namespace mj;

namespace {

// Compares component by component within eps, because turning by 90 degrees goes through float
// arithmetic and rarely lands on exact values.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// root/Holder (moved, rotated 90, scaled 2) with a child at local (1, 0).
struct RotatedHolder : ::testing::Test {
    Node root{"root"};
    // Holder, other and item refer to nodes that belong to the tree under root. The tests go on
    // using item after it changes parent, so a move must keep the node at the same address.
    Node& holder = root.AddChild("Holder");
    Node& other = root.AddChild("Other");
    Node* item = nullptr;
    void SetUp() override {
        holder.SetLocalPosition({3, 1, 0});
        holder.SetLocalRotation({0, 0, 90});
        holder.SetLocalScale({2, 2, 1});
        item = &holder.AddChild("Item");
        item->SetLocalPosition({1, 0, 0});
    }
};

}  // namespace

TEST(Node, FindsBySlashPathAndByNameInTheScene) {
    Scene scene;
    Node& ship = scene.Root().AddChild("Ship");
    Node& parts = ship.AddChild("Parts");
    parts.AddChild("Head").SetActive(false);
    EXPECT_EQ(scene.Root().Find("Ship/Parts/Head")->name, "Head");
    // A trailing slash adds no further step, so the path ends at Ship itself.
    EXPECT_EQ(scene.Root().Find("Ship/"), &ship);
    EXPECT_EQ(scene.Root().Find("Ship/Nope"), nullptr);
    EXPECT_EQ(ship.Find("Parts/Head"), parts.Find("Head"));
    EXPECT_EQ(scene.Find("Head"), parts.Find("Head")) << "inactive nodes are found too";
    EXPECT_EQ(parts.Find("Head")->Path(), "Ship/Parts/Head");
}

TEST_F(RotatedHolder, WorldTransformComposesRotationAndScale) {
    // Scale comes first, then rotation, then the offset: (1, 0) grows to (2, 0), turns to (0, 2)
    // and lands on (3, 3).
    ExpectNear(item->Position(), {3, 3, 0});
    EXPECT_NEAR(item->Rotation().z, 90, 1e-4);
    ExpectNear(item->LossyScale(), {2, 2, 1});
    // The way back undoes this in reverse: (1, 1) less (3, 1) is (-2, 0), turned back (0, 2),
    // halved (0, 1).
    item->SetPosition({1, 1, 0});
    ExpectNear(item->LocalPosition(), {0, 1, 0});
}

TEST_F(RotatedHolder, ReparentingKeepsTheWorldPlacement) {
    other.SetLocalPosition({-5, 2, 0});
    other.SetLocalScale({0.5f, 0.5f, 1});
    item->SetLocalRotation({0, 0, 10});
    Vec3 before = item->Position();
    item->SetParent(&other);
    EXPECT_EQ(item->Parent(), &other);
    EXPECT_EQ(holder.ChildCount(), 0u);
    ExpectNear(item->Position(), before);
    // The 90 degrees of Holder plus the item's own 10. Other is not turned, so the local rotation
    // has to take up all 100.
    EXPECT_NEAR(item->Rotation().z, 100, 1e-4);
    ExpectNear(item->LossyScale(), {2, 2, 1});

    // Passing false keeps the local values instead of the world placement. A world scale of 2
    // under Other's 0.5 needed a local scale of 4, and that 4 now stays.
    item->SetParent(&holder, false);
    ExpectNear(item->LocalScale(), {4, 4, 1});  // local values kept as they were under Other
}

TEST(Node, SiblingOrderMoves) {
    Node root;
    for (const char* n : {"A", "B", "C", "D"}) root.AddChild(n);
    auto names = [&] {
        std::string s;
        for (auto& c : root.Children()) s += c->name;
        return s;
    };
    root.Find("D")->SetAsFirstSibling();
    EXPECT_EQ(names(), "DABC");
    root.Find("D")->SetAsLastSibling();
    EXPECT_EQ(names(), "ABCD");
    // The index is the place after the move: A leaves slot 0, B and C shift down, and A ends at
    // index 2.
    root.Find("A")->SetSiblingIndex(int(root.ChildCount()) - 2);  // second to last
    EXPECT_EQ(names(), "BCAD");
    // An index past the end is clamped, so 99 puts B last.
    root.Find("B")->SetSiblingIndex(99);
    EXPECT_EQ(names(), "CADB");
}

TEST(Node, CloneIsADeepIndependentCopy) {
    Node tmpl("Asteroid");
    tmpl.tag = "Rock";
    tmpl.layer = 2;
    tmpl.SetActive(false);
    auto& sr = tmpl.AddChild("Body").AddComponent<SpriteRenderer>();
    sr.sortingOrder = 4;

    auto copy = tmpl.Clone();
    auto* copySr = copy->Find("Body")->GetComponent<SpriteRenderer>();
    ASSERT_NE(copySr, nullptr);
    EXPECT_NE(copySr, &sr);
    EXPECT_EQ(copySr->GetNode(), copy->Find("Body"));
    EXPECT_EQ(copy->tag, "Rock");
    EXPECT_EQ(copy->layer, 2);
    EXPECT_FALSE(copy->ActiveSelf());

    // Changes the copy only, then reads the template, which would show the new values if the two
    // shared a component or a child.
    copySr->sortingOrder = 9;
    copy->Find("Body")->SetLocalPosition({5, 5, 0});
    EXPECT_EQ(sr.sortingOrder, 4);
    EXPECT_EQ(tmpl.Find("Body")->LocalPosition(), (Vec3{}));
    EXPECT_EQ(copy->GetComponentInChildren<SpriteRenderer>(), copySr);
}

TEST(Node, ActiveInHierarchyFollowsAncestors) {
    Node root;
    Node& a = root.AddChild("A");
    Node& b = a.AddChild("B");
    a.SetActive(false);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());
}

TEST(Camera, ScreenAndWorldRoundTripWithOriginBottomLeft) {
    Screen screen;
    screen.Resize(1024, 768);
    Camera cam(screen);
    cam.orthographicSize = 7.68f;
    // The size is half the view height, so the left edge is 7.68 * 1024 / 768 = 10.24 units from
    // the middle. A depth of 10 reaches the z = 0 plane.
    Vec3 bottomLeft = cam.ScreenToWorld({0, 0, 10});
    EXPECT_NEAR(bottomLeft.x, -10.24f, 1e-4);
    EXPECT_NEAR(bottomLeft.y, -7.68f, 1e-4);
    EXPECT_NEAR(bottomLeft.z, 0, 1e-4);
    Vec3 back = cam.WorldToScreen({2, 3, 0});
    ExpectNear(cam.ScreenToWorld({back.x, back.y, 10}), {2, 3, 0});
}

TEST(Random, RangesFollowTheirBounds) {
    Random r(3);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper bound, while the float range below may return it.
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        sawLow |= v == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty int range gives back its bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    Random a(9), b(9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0.f, 1.f), b.Range(0.f, 1.f));
}

TEST(Event, HandlersRemovedDuringACallDoNotRun) {
    Event<int> ev;
    std::vector<int> seen;
    Subscription second;
    Subscription first = ev.Subscribe([&](int v) {
        seen.push_back(v);
        // The first handler drops the second in the middle of the call, so 10 must not follow 1 in
        // seen.
        second.Reset();
    });
    second = ev.Subscribe([&](int v) { seen.push_back(v * 10); });
    ev.Invoke(1);
    EXPECT_EQ(seen, std::vector<int>{1});
    {
        Event<int> shortLived;
        // Assigning replaces the subscription to ev with one to an event that ends with this
        // block, so first outlives its event.
        first = shortLived.Subscribe([](int) {});
    }
    first.Reset();  // the event is gone; must not crash
}

TEST(Event, AHandlerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> closed;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    // Destroys the event while it is still calling its handlers, so Invoke must not touch the
    // event's own members afterwards.
    Subscription destroy = owner->closed.Subscribe([&] { owner.reset(); });
    Subscription after = owner->closed.Subscribe([&] { ++later; });
    owner->closed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 1) << "handlers still subscribed when the owner went keep their turn";
}
