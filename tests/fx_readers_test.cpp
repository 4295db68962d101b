/*
 * Feeds JSON text through the readers that RegisterFxReaders adds and checks the ParticleEmitter
 * or LineStrip that appears on a node. The fixture registers the readers before each test, Read
 * parses the text and applies it to the shared node, and the test then looks the component up by
 * type. The last test checks that values of the wrong shape, type or range end in ContentError.
 */
#include <gtest/gtest.h>

#include "animphys_load_context.h"
#include "fx/FxReaders.h"
#include "fx/LineStrip.h"
#include "fx/ParticleEmitter.h"

using namespace mj;
using nlohmann::json;

namespace {

class FxReader : public ::testing::Test {
  protected:
    void SetUp() override { RegisterFxReaders(readers); }
    // Parsing comes first, so text that is not valid JSON would throw the parser's own exception
    // and not ContentError; the broken cases below are therefore all well-formed JSON.
    void Read(const char* text) { test_support::ReadComponent(readers, node, json::parse(text), ctx); }
    ComponentReaders readers;
    test_support::FakeLoadContext ctx;
    Node node;
};

TEST_F(FxReader, ReadsParticles) {
    Read(R"({"type": "particles", "playOnAwake": false, "looping": false, "duration": 2, "rate": 5,
             "burst": 12, "maxParticles": 40, "lifetime": [0.5, 1.5], "speed": 3, "direction": 45,
             "spread": 30, "gravity": [0, -2], "startSize": 0.3, "startColor": "#FFCC00",
             "endColor": "#FFCC0000", "sprite": "Star", "sortingOrder": 6, "worldSpace": false})");
    auto* e = node.GetComponent<ParticleEmitter>();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->playOnAwake);
    EXPECT_FALSE(e->looping);
    EXPECT_EQ(e->burst, 12);
    EXPECT_EQ(e->maxParticles, 40);
    EXPECT_FLOAT_EQ(e->lifetime.max, 1.5f);
    // A single number fills both ends of a range: "speed": 3 reads as 3 to 3, while "lifetime"
    // gave its two ends as a pair.
    EXPECT_FLOAT_EQ(e->speed.min, 3);
    EXPECT_FLOAT_EQ(e->speed.max, 3);
    EXPECT_EQ(e->gravity, (Vec2{0, -2}));
    EXPECT_FLOAT_EQ(e->endSize, 0.3f);  // defaults to the start size
    // The last two of eight hex digits are the alpha, so "#FFCC0000" is fully transparent with red
    // still at 1.
    EXPECT_FLOAT_EQ(e->endColor.a, 0);
    EXPECT_FLOAT_EQ(e->endColor.r, 1);
    ASSERT_NE(e->sprite, nullptr);
    EXPECT_EQ(e->sprite->name, "Star");
    EXPECT_EQ(e->sortingOrder, 6);
    EXPECT_FALSE(e->worldSpace);
}

TEST_F(FxReader, ReadsLine) {
    Read(R"({"type": "line", "points": [[0, 0], [1, 2, 3]], "width": 0.2, "color": "#00FF00",
             "sortingOrder": 2, "worldSpace": false})");
    auto* line = node.GetComponent<LineStrip>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PositionCount(), 2);
    // Points may have two or three numbers in the same list; this one keeps its z of 3.
    EXPECT_EQ(line->points[1], (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(line->width, 0.2f);
    EXPECT_EQ(line->color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(line->useWorldSpace);
}

TEST_F(FxReader, RejectsBrokenValues) {
    for (const char* text : {
             R"({"type": "particles", "lifetime": [2, 1]})",
             R"({"type": "particles", "speed": "fast"})",
             R"({"type": "particles", "rate": -1})",
             R"({"type": "line", "points": [[0]]})",
             R"({"type": "line", "points": [[0, "a"]]})",
         }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), ContentError);
    }
}

}  // namespace
