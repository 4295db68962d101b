/*
 * Checks how a node follows a path: its speed, its start, the waypoints it reports, its loops and
 * its heading. The node's current position is the first point of a path, and the points passed in
 * come after it. The tests advance the manager in fixed steps, a quarter of a second unless they
 * say otherwise, and compare positions worked out from path length and time. The parameterised
 * test runs the same short path with several loop settings and frame lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Node.h"
#include "param_name.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"
#include "tween_loop_name.h"

using namespace mj;

namespace {

class TweenPath : public ::testing::Test {
  protected:
    TweenHandle Linear(std::vector<Vec3> points, float duration, PathMode mode = PathMode::TopDown2D) {
        return nodes.Path(node, std::move(points), duration, PathType::Linear, mode).SetEase(Ease::Linear);
    }
    void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
    void ExpectAt(Vec3 p) {
        Vec3 at = node.LocalPosition();
        EXPECT_NEAR(at.x, p.x, 1e-4f);
        EXPECT_NEAR(at.y, p.y, 1e-4f);
        EXPECT_NEAR(at.z, p.z, 1e-4f);
    }

    TweenManager tweens;
    NodeTweens nodes{tweens};
    Node node{"ship"};
};

}  // namespace

// Time is shared out by length, not by segment: after 2 of 4 seconds the node is at (2, 0), while
// equal time per segment would already put it at (3, 0).
TEST_F(TweenPath, MovesAtConstantSpeedAcrossUnevenSegments) {
    Linear({{3, 0}, {3, 1}}, 4);  // length 4, one unit per second
    Step(2);
    ExpectAt({0.5f, 0});
    Step(6);
    ExpectAt({2, 0});
    Step(6);
    ExpectAt({3, 0.5f});
    Step(2);
    EXPECT_EQ(node.LocalPosition(), (Vec3{3, 1}));
}

// The start is read when the delay is over, not when the tween is made. After one second half of
// the way from 1 to 2 is done, which is 1.5; a start read early would give 1.
TEST_F(TweenPath, StartsFromWhereTheNodeIsWhenItStarts) {
    Linear({{2, 0}}, 1).SetDelay(0.5f);
    node.SetLocalPosition({1, 0});
    Step(4);
    ExpectAt({1.5f, 0});
}

TEST_F(TweenPath, CatmullRomPassesThroughWaypointsAtEvenSpeed) {
    std::vector<Vec3> points{{2, 2}, {4, 0}, {6, 3}};
    std::vector<Vec3> seen;
    TweenHandle h = nodes.Path(node, points, 3, PathType::CatmullRom, PathMode::TopDown2D, 20)
                        .SetEase(Ease::Linear)
                        .OnWaypointChange([&](int) { seen.push_back(node.LocalPosition()); });
    std::vector<float> steps;
    Vec3 last = node.LocalPosition();
    for (int i = 0; i < 300; ++i) {
        tweens.Update(0.01f, 0.01f);
        steps.push_back(Distance(last, node.LocalPosition()));
        last = node.LocalPosition();
    }
    const float speedStep = steps[150];
    // Each frame has to cover nearly the same distance as the one in the middle; the last five
    // frames are left out.
    for (size_t i = 0; i + 5 < steps.size(); ++i) EXPECT_NEAR(steps[i], speedStep, speedStep * 0.05f) << i;
    // Adding 0.01 three hundred times may fall just short of 3 seconds, so one more step makes
    // sure of the end.
    Step(1);
    EXPECT_EQ(node.LocalPosition(), points.back());
    // The start is reported too, as index 0, so three points give four calls and seen[i] belongs
    // to points[i - 1].
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 1; i < 4; ++i) EXPECT_LT(Distance(seen[i], points[i - 1]), speedStep * 1.5f) << i;
    EXPECT_FALSE(h.IsActive());
}

struct WaypointCase {
    int loops;
    LoopType type;
    float frame;  // one frame per this many seconds
    // Index 0 is the starting position; the points passed in count from 1.
    std::vector<int> expected;
};

// The expected list is not printed, so cases are told apart by loop type, count and frame length
// alone.
void PrintTo(const WaypointCase& c, std::ostream* os) {
    *os << mj::testing::LoopName(c.type) << c.loops << "_Step" << c.frame;
}

class TweenPathWaypoints : public TweenPath, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(TweenPathWaypoints, ReportEachWaypointInOrder) {
    const WaypointCase& c = GetParam();
    std::vector<int> reached;
    Linear({{1, 0}, {1, 1}}, 1).SetLoops(c.loops, c.type).OnWaypointChange([&](int i) {
        reached.push_back(i);
    });
    // The two extra frames make up for the cut to int and for rounding. With a 10 second frame the
    // quotient becomes 0, and the first of the two frames already spans all the loops.
    Step(int(float(c.loops) / c.frame) + 2, c.frame);
    EXPECT_EQ(reached, c.expected);
    // An even number of Yoyo loops ends back at the start; the other cases end at the last point.
    ExpectAt(c.type == LoopType::Yoyo && c.loops % 2 == 0 ? Vec3{0, 0} : Vec3{1, 1});
}

// A Yoyo turn at the far end reports its waypoint once, but a turn at the start reports 0 twice:
// once on arriving, once on leaving. The 10 second frames must give the same lists as the short
// ones, with no waypoint skipped.
INSTANTIATE_TEST_SUITE_P(Cases, TweenPathWaypoints,
                         ::testing::Values(WaypointCase{1, LoopType::Restart, 0.1f, {0, 1, 2}},
                                           WaypointCase{2, LoopType::Restart, 0.1f, {0, 1, 2, 0, 1, 2}},
                                           WaypointCase{2, LoopType::Yoyo, 0.1f, {0, 1, 2, 1, 0}},
                                           WaypointCase{3, LoopType::Yoyo, 0.1f, {0, 1, 2, 1, 0, 0, 1, 2}},
                                           WaypointCase{
                                               3, LoopType::Restart, 10, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
                                           WaypointCase{2, LoopType::Yoyo, 10, {0, 1, 2, 1, 0}}),
                         mj::testing::PrintedName());

TEST_F(TweenPath, ModeDecidesWhetherZFollows) {
    node.SetLocalPosition({0, 0, 5});
    Linear({{2, 0, 1}}, 1, PathMode::TopDown2D);
    Step(4);
    ExpectAt({2, 0, 5});
    Linear({{2, 0, 1}}, 1, PathMode::Full3D);
    Step(4);
    ExpectAt({2, 0, 1});
}

// The 2 is a speed here: a length of 3 + 4 = 7 takes 3.5 seconds, and a quarter of a second covers
// 0.5.
TEST_F(TweenPath, SpeedBasedUsesTheCurveLength) {
    TweenHandle h = Linear({{3, 0}, {3, 4}}, 2).SetSpeedBased();
    Step();
    EXPECT_FLOAT_EQ(h.Duration(), 3.5f);
    ExpectAt({0.5f, 0});
}

TEST_F(TweenPath, WorldPathUnderAMovedParent) {
    Node root("root");
    Node& child = root.AddChild("child");
    root.SetLocalPosition({10, 0});
    // The final false makes the points world positions; read as local ones they would take the
    // child to (21, 2).
    nodes.Path(child, {{11, 0}, {11, 2}}, 1, PathType::Linear, PathMode::TopDown2D, 10, false);
    Step(4);
    EXPECT_EQ(child.Position(), (Vec3{11, 2}));
    EXPECT_EQ(child.LocalPosition(), (Vec3{1, 2}));
}

// The second loop is shifted by the first one's end, (1, 1), so it runs over (2, 1) to (2, 2), and
// at 1.5 seconds it is at its corner.
TEST_F(TweenPath, IncrementalLoopsCarryOnFromTheLastEnd) {
    Linear({{1, 0}, {1, 1}}, 1).SetLoops(2, LoopType::Incremental);
    Step(6);
    ExpectAt({2, 1});
    Step(4);
    ExpectAt({2, 2});
}

TEST_F(TweenPath, OrientsAlongTheDirectionOfTravel) {
    Linear({{2, 0}, {2, 2}}, 2).SetLoops(2, LoopType::Yoyo).SetOrientToPath(-90);  // art faces up
    // Brings the angle into a half turn either way, so that equal headings compare equal. Straight
    // down can come out as 180 or -180, hence the abs below.
    auto heading = [&] { return DeltaAngle(0, node.LocalRotation().z); };
    Step(2);
    EXPECT_NEAR(heading(), -90, 1e-3f);  // along +x
    Step(4);
    EXPECT_NEAR(heading(), 0, 1e-3f);  // along +y
    Step(4);
    EXPECT_NEAR(std::abs(heading()), 180, 1e-3f);  // back down along -y
}
