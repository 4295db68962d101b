/*
 * Checks the mesh a line strip builds from its points, a four-cornered body for each segment and a
 * round disc on each point, and how that mesh reaches the render queue. Most checks read the mesh
 * straight from the component, and the last goes through drawing. Vertex and index counts are
 * worked out from the strip's own segment constant, so they follow a change in its roundness.
 */
#include <gtest/gtest.h>

#include "core/Node.h"
#include "core/RenderQueue.h"
#include "fx/LineStrip.h"

using namespace mj;

namespace {

// A disc is a centre vertex plus a ring, with one triangle of three indices per ring segment.
constexpr size_t DISC_VERTICES = LineStrip::ROUND_SEGMENTS + 1;
constexpr size_t DISC_INDICES = LineStrip::ROUND_SEGMENTS * 3;

TEST(LineStripMesh, HasABodyPerSegmentAndARoundPerPoint) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        size_t segments;
    };
    // The paused finger repeats a point: four points make three pairs, but the pair without length
    // gets no body, leaving two segments. The repeated point still has its disc.
    for (const Case& c : {
             Case{"a dot", {{0, 0}}, 0},
             Case{"one stroke", {{0, 0}, {1, 0}}, 1},
             Case{"a bend", {{0, 0}, {1, 0}, {1, 1}}, 2},
             Case{"a finger that paused", {{0, 0}, {1, 0}, {1, 0}, {2, 0}}, 2},
         }) {
        SCOPED_TRACE(c.what);
        Node node;
        auto& line = node.AddComponent<LineStrip>();
        line.SetPoints(c.points);
        DrawMesh mesh = line.BuildMesh();
        EXPECT_EQ(mesh.vertices.size(), c.segments * 4 + c.points.size() * DISC_VERTICES);
        EXPECT_EQ(mesh.indices.size(), c.segments * 6 + c.points.size() * DISC_INDICES);
        // An index past the last vertex would make the renderer read outside the mesh.
        for (int i : mesh.indices) ASSERT_LT(size_t(i), mesh.vertices.size());
    }
}

TEST(LineStripMesh, IsAsWideAsAskedAndRoundAtTheEnds) {
    Node node;
    auto& line = node.AddComponent<LineStrip>();
    line.width = 0.5f;
    line.color = {1, 0, 0, 1};
    line.SetPoints({{0, 0}, {2, 0}});
    // Starts the box inside out, so the first vertex replaces both corners.
    Vec2 lo{99, 99}, hi{-99, -99};
    for (const MeshVertex& v : line.BuildMesh().vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        EXPECT_EQ(v.color, line.color);
    }
    // Half the width, 0.25, sticks out on every side. Along x it comes from the end discs, so the
    // strip spans -0.25 to 2.25.
    EXPECT_NEAR(lo.x, -0.25f, 1e-5f);
    EXPECT_NEAR(hi.x, 2.25f, 1e-5f);
    EXPECT_NEAR(lo.y, -0.25f, 1e-5f);
    EXPECT_NEAR(hi.y, 0.25f, 1e-5f);
}

TEST(LineStripMesh, LocalPointsFollowTheNode) {
    Node node;
    node.SetLocalPosition({10, 0});
    auto& line = node.AddComponent<LineStrip>();
    line.SetPoints({{0, 0}});
    // Points count as world positions by default, so the node's offset of 10 has no effect until
    // the flag is cleared.
    EXPECT_FLOAT_EQ(line.BuildMesh().vertices[0].position.x, 0);
    line.useWorldSpace = false;
    EXPECT_FLOAT_EQ(line.BuildMesh().vertices[0].position.x, 10);
}

TEST(LineStripDraw, SubmitsOneMeshOnlyWhenThereIsSomethingToDraw) {
    Node node;
    auto& line = node.AddComponent<LineStrip>();
    line.sortingOrder = 3;
    RenderQueue queue;
    line.Draw(queue);
    EXPECT_TRUE(queue.meshes.empty());
    line.SetPositionCount(2);
    // Only the second point is set. The first keeps its default, which differs from (1, 1), so
    // there is one body and two discs.
    line.SetPosition(1, {1, 1});
    line.Draw(queue);
    ASSERT_EQ(queue.meshes.size(), 1u);
    EXPECT_EQ(queue.meshes[0].sortingOrder, 3);
    EXPECT_EQ(queue.meshes[0].vertices.size(), 4 + 2 * DISC_VERTICES);
}

}  // namespace
