/*
 * Plays a hose's flight from its holder to its home, and the tank fill that runs a circle up the
 * hose, in fixed simulated frames instead of real time. The tests build nodes under one root, wrap
 * them in Pipe and Tank, and call Step to advance the tween manager that the fixture has put into
 * Platform().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Objects/Pipe.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "fx/ParticleEmitter.h"
#include "physics/BoxCollider.h"
#include "tween/TweenManager.h"

using namespace mj;

namespace {

constexpr float STEP = 1.0f / 30.0f;

// A hose with its sprite and circle, a holder, and a tank with its fuel dot, over a tween manager
// of the test's own that Platform() knows while the fixture lives.
class PipeTest : public ::testing::Test {
  protected:
    // The services are copied before the pointer is replaced, so the destructor can put back what
    // was there and no later test is left with a pointer to a dead manager.
    PipeTest() : _saved(Platform()) { Platform().tweens = &tweens; }
    ~PipeTest() override { Platform() = _saved; }

    Node& Hose(const char* name, Vec3 at, int order = 7) {
        Node& hose = root.AddChild(name);
        hose.SetPosition(at);
        hose.AddComponent<BoxCollider>();
        Node& sprite = hose.AddChild("PipeSprite");
        sprite.AddComponent<SpriteRenderer>().sortingOrder = order;
        Node& circle = sprite.AddChild("Circle");
        circle.AddComponent<SpriteRenderer>();
        // The circle's resting place, which the fill tests expect it to return to.
        circle.SetLocalPosition({-1.15f, 2.69f, 0});
        circle.SetActive(false);
        return hose;
    }
    Tank MakeTank(ParticleEmitter* smoke = nullptr) {
        Node& marker = root.AddChild("LeftTank");
        marker.SetPosition({-1.3f, 0.6f, 0});
        marker.AddComponent<BoxCollider>();
        Node& dot = root.AddChild("FuelLeftDot");
        dot.AddComponent<SpriteRenderer>();
        return Tank(marker, dot, smoke);
    }
    void Step(float seconds) {
        // Rounding keeps a frame that float division would lose to truncation when the quotient
        // lands just under a whole number. Step(0.1f) is 3 frames.
        for (int i = 0, n = int(std::lround(seconds / STEP)); i < n; ++i) tweens.Update(STEP, STEP);
    }
    // The path must match the names given in Hose, as the result of Find is dereferenced
    // unchecked.
    static Node& Circle(Node& hose) { return *hose.Find("PipeSprite/Circle"); }

    TweenManager tweens;
    Node root{"Root"};
    // Must stay declared after root, because members are initialised in declaration order and this
    // initialiser adds a child to root.
    Node& holder = [this]() -> Node& {
        Node& h = root.AddChild("Holder");
        h.SetPosition({-18, -2, 0});
        return h;
    }();

  private:
    Services _saved;
};

TEST_F(PipeTest, WaitsOnItsHolderAndTravelsHomeAtTenUnitsASecond) {
    struct Case {
        Vec3 home;
        float seconds;
    };
    // From the holder at x -18 the homes are 5 and 20 units away, which at 10 units a second takes
    // 0.5 s and 2 s.
    for (Case c : {Case{{-13, -2, 0}, 0.5f}, Case{{2, -2, 0}, 2.0f}}) {
        Node& hose = Hose("LeftPipe", c.home);
        Pipe pipe(hose, PipeType::PipeLeft, holder);
        EXPECT_TRUE(hose.ActiveSelf());
        EXPECT_NEAR(hose.Position().x, -18, 1e-4f) << "parked on the holder";
        EXPECT_NEAR(pipe.defaultPosition.x, c.home.x, 1e-4f) << "home is the authored place";
        EXPECT_FALSE(pipe.isConnected);
        EXPECT_FALSE(pipe.canDrag);

        int arrived = 0;
        pipe.LaunchPipeAnimation([&] { ++arrived; }, 10);
        // Stops 0.1 s short of the arrival, then the next step goes 0.1 s past it, so a flight
        // that is too fast fails as well as one that is too slow.
        Step(c.seconds - 0.1f);
        EXPECT_EQ(arrived, 0);
        Step(0.2f);
        EXPECT_EQ(arrived, 1);
        EXPECT_NEAR(hose.Position().x, c.home.x, 1e-4f);
        EXPECT_NEAR(hose.Position().y, c.home.y, 1e-4f);
    }
}

TEST_F(PipeTest, FillDrawsCircleAndDotOneOrderBelowTheHoseAndCleansUp) {
    for (int order : {1, 7, 20}) {
        Node& hose = Hose("LeftPipe", {-6, 0, 0}, order);
        Pipe pipe(hose, PipeType::PipeLeft, holder, MakeTank());
        Node& circle = Circle(hose);
        int done = 0;
        pipe.LaunchTankFillAnimation([&] { ++done; });
        EXPECT_EQ(circle.GetComponent<SpriteRenderer>()->sortingOrder, order - 1);
        EXPECT_EQ(pipe.tank->fuelDot->GetComponent<SpriteRenderer>()->sortingOrder, order - 1);
        EXPECT_TRUE(circle.ActiveSelf());
        EXPECT_TRUE(pipe.tank->fuelDot->ActiveSelf());

        // Three passes end at 5.25 s: 5.2 s is still inside the last one, and the 0.1 s that
        // follows crosses the end.
        Step(5.2f);
        EXPECT_EQ(done, 0) << "three passes of 1.75 s";
        EXPECT_GT(circle.LocalPosition().y, 2.69f);
        Step(0.1f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(circle.ActiveSelf());
        EXPECT_FALSE(pipe.tank->fuelDot->ActiveSelf());
        EXPECT_NEAR(circle.LocalPosition().x, -1.15f, 1e-4f);
        EXPECT_NEAR(circle.LocalPosition().y, 2.69f, 1e-4f);
        Vec3 scale = circle.LocalScale();
        Step(1);
        // Compared exactly, since a scale that nothing touches any more can not drift even by a
        // rounding error.
        EXPECT_EQ(circle.LocalScale().x, scale.x) << "the pulse is gone";
        EXPECT_FALSE(tweens.IsTweening(&circle));
    }
}

TEST_F(PipeTest, EachPassRunsUpTheHoseAndTheRightHoseMirrorsTheLeft) {
    Node& left = Hose("LeftPipe", {-6, 0, 0});
    Node& right = Hose("RightPipe", {6, 0, 0});
    // Hose puts the circle on the left side, so the right hose needs its start mirrored by hand.
    Circle(right).SetLocalPosition({1.15f, 2.69f, 0});
    Pipe leftPipe(left, PipeType::PipeLeft, holder, MakeTank());
    Pipe rightPipe(right, PipeType::PipeRight, holder, MakeTank());
    leftPipe.LaunchTankFillAnimation(nullptr);
    rightPipe.LaunchTankFillAnimation(nullptr);
    for (int pass = 0; pass < 3; ++pass) {
        // Samples fall about one second into each pass: at 1.0, 2.75 and 4.5 s. A step of 1.75 s
        // is 52.5 frames and can round either way, but both hoses share the manager, so they are
        // still compared at the same moment.
        Step(pass == 0 ? 1.0f : 1.75f);
        Vec3 l = Circle(left).LocalPosition(), r = Circle(right).LocalPosition();
        EXPECT_NEAR(l.x, -r.x, 1e-3f);
        EXPECT_NEAR(l.y, r.y, 1e-3f);
        EXPECT_GT(l.y, 5.0f) << "pass " << pass << " is well up the hose after a second";
    }
    // Brings the total to about 5.3 s, past the end at 5.25 s whichever way the half frames were
    // rounded.
    Step(0.8f);
    EXPECT_FALSE(leftPipe.IsFilling());
    EXPECT_FALSE(Circle(left).ActiveSelf());
    EXPECT_FALSE(Circle(right).ActiveSelf());
}

TEST_F(PipeTest, TankHidesMarkerAndDotAndPutsItsSmokeOnTheMarker) {
    Tank plain = MakeTank();
    EXPECT_FALSE(plain.node->ActiveSelf());
    EXPECT_FALSE(plain.fuelDot->ActiveSelf());
    EXPECT_EQ(plain.smoke, nullptr);

    Node& smokeNode = root.AddChild("Smoke");
    auto& smoke = smokeNode.AddComponent<ParticleEmitter>();
    Tank smoky = MakeTank(&smoke);
    EXPECT_EQ(smoky.smoke, &smoke);
    EXPECT_NEAR(smokeNode.Position().x, -1.3f, 1e-4f);
    EXPECT_NEAR(smokeNode.Position().y, 0.6f, 1e-4f);
}

TEST_F(PipeTest, AFillCutShortLeavesTheCircleWhereTheNextFillStarts) {
    Node& hose = Hose("LeftPipe", {-6, 0, 0});
    auto pipe = std::make_unique<Pipe>(hose, PipeType::PipeLeft, holder, MakeTank());
    // The dot's node belongs to root, so this pointer stays good after the pipe is destroyed.
    Node* dot = pipe->tank->fuelDot;
    pipe->LaunchTankFillAnimation(nullptr);
    Step(1);
    // Destroying the pipe one second into the first pass is what cuts the fill short; it has to
    // hide both nodes and put the circle back itself.
    pipe.reset();
    EXPECT_FALSE(Circle(hose).ActiveSelf());
    EXPECT_FALSE(dot->ActiveSelf());
    EXPECT_NEAR(Circle(hose).LocalPosition().y, 2.69f, 1e-4f);
    // A tween that outlived the pipe would move the circle off its start during this second.
    Step(1);
    EXPECT_NEAR(Circle(hose).LocalPosition().y, 2.69f, 1e-4f) << "its tweens died with it";
}

}  // namespace
