/*
 * Draws small scenes into the 200 x 100 fixture image and checks chosen pixels. A test fills the
 * queue with quads, meshes or text, calls Draw, and reads back through At, whose y counts up from
 * the bottom row. With the camera at the origin, world point (x, y) lands on pixel (100 + 50x, 50
 * + 50y), and the expected positions follow from that. The queue belongs to the fixture and keeps
 * its items after a draw, so loops over cases clear it before adding the next scene.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace mj;
using namespace mj::testing;

namespace {

using RenderPlacement = RenderFixture;

TEST_F(RenderPlacement, WorldQuadLandsWhereTheCameraSeesIt) {
    struct Case {
        const char* what;
        Vec2 cameraAt;
        int litX, litY;    // y up from the bottom row
        int darkX, darkY;  // the same spot mirrored top to bottom
    };
    // The quad covers x in [-1.8, -0.2], y in [-0.9, -0.1]: the lower-left quarter of the world.
    for (const Case& c : {
             // The quad starts out covering x 10 to 90 and y 5 to 45. A camera at x 1 slides it 50
             // px left, to -40 to 40, so 10 stays lit and 60 goes dark. A camera at y -0.5 lifts
             // it 25 px, to y 30 to 70, so 45 is lit and 15 dark.
             Case{"camera at the origin", {0, 0}, 50, 25, 50, 75},
             Case{"camera moved right shifts the picture left", {1, 0}, 10, 25, 60, 25},
             Case{"camera moved down shifts the picture up", {0, -0.5f}, 50, 45, 50, 15},
         }) {
        SCOPED_TRACE(c.what);
        camera.position = {c.cameraAt.x, c.cameraAt.y, -10};
        queue.Clear();
        queue.Add(Filled({-1, -0.5f}, {1.6f, 0.8f}, {1, 0, 0, 1}));
        Draw();
        EXPECT_TRUE(Near(At(c.litX, c.litY), RED)) << Describe(At(c.litX, c.litY));
        EXPECT_TRUE(Near(At(c.darkX, c.darkY), BLACK)) << Describe(At(c.darkX, c.darkY));
    }
}

TEST_F(RenderPlacement, ScreenQuadIsInPixelsFromTheBottomLeft) {
    // With its pivot in the lower-left corner the quad covers x 30 to 50 and y 60 to 90, and most
    // probes sit a pixel or two either side of those edges.
    DrawQuad q = Filled({30, 60}, {20, 30}, {0, 0, 1, 1});
    q.space = RenderSpace::Screen;
    q.pivot = {0, 0};
    queue.Add(q);
    Draw();
    EXPECT_TRUE(Near(At(31, 61), BLUE));
    EXPECT_TRUE(Near(At(48, 88), BLUE));
    // Counted from the top, the quad would cover rows 10 to 40 from the bottom and light this
    // pixel.
    EXPECT_TRUE(Near(At(40, 30), BLACK)) << "drawn with y down";
    EXPECT_TRUE(Near(At(28, 70), BLACK));
    EXPECT_TRUE(Near(At(52, 70), BLACK));
    EXPECT_TRUE(Near(At(40, 92), BLACK));
}

// A bar from its pivot at the origin, one unit long: which way it points shows the rotation.
TEST_F(RenderPlacement, RotationIsCounterClockwiseAboutThePivot) {
    std::string white = dir.Write("white.svg", Svg(100, 10, "<rect width='100' height='10' fill='#fff'/>"));
    Sprite sprite{"white", white, 1, 0.1f, {0, 0.5f}};
    struct Case {
        float degrees;
        int tipX, tipY;  // pixel near the far end of the bar
    };
    for (bool textured : {false, true}) {
        // The probe lies 40 px along the 50 px bar. At 90 degrees that is (100, 90); at 45 it is
        // 40 x 0.707, about 28 px each way, so (128, 78).
        for (const Case& c : {Case{0, 140, 50}, Case{90, 100, 90}, Case{180, 60, 50}, Case{-90, 100, 10},
                              Case{45, 128, 78}}) {
            SCOPED_TRACE(std::string(textured ? "sprite" : "filled") + " at " + std::to_string(c.degrees));
            queue.Clear();
            DrawQuad q = Filled({0, 0}, {1, 0.1f}, {1, 1, 1, 1});
            q.pivot = {0, 0.5f};
            q.rotation = c.degrees;
            if (textured) q.sprite = &sprite;
            queue.Add(q);
            Draw();
            EXPECT_TRUE(Near(At(c.tipX, c.tipY), WHITE, 40)) << Describe(At(c.tipX, c.tipY));
            // The opposite end stays dark: the bar turns about its pivot, not its middle.
            int backX = 200 - c.tipX, backY = 100 - c.tipY;
            // This is the probe mirrored through the pivot's pixel (100, 50): for 0 degrees, (140,
            // 50) becomes (60, 50).
            EXPECT_TRUE(Near(At(backX, backY), BLACK, 40)) << Describe(At(backX, backY));
        }
    }
}

TEST_F(RenderPlacement, PlainQuadsBlendByAlphaTurnedOrNot) {
    for (float degrees : {0.0f, 30.0f}) {
        SCOPED_TRACE(degrees);
        queue.Clear();
        queue.Add(Filled({0, 0}, {1, 1}, {1, 0, 0, 1}));
        // Half of green over red leaves 255 x 0.5, about 128, in both channels. Both quads share
        // order 0, so green must be added second to lie on top. The centre is also the pivot, so
        // it stays covered at either angle.
        DrawQuad over = Filled({0, 0}, {0.6f, 0.6f}, {0, 1, 0, 0.5f});
        over.rotation = degrees;
        queue.Add(over);
        Draw();
        EXPECT_TRUE(Near(At(100, 50), {128, 128, 0, 255})) << Describe(At(100, 50));
    }
}

using RenderOrder = RenderFixture;

TEST_F(RenderOrder, HigherSortingOrderDrawsOnTop) {
    // Red is added first yet must win at the centre, because order 5 beats the 2 of the quads
    // added after it.
    queue.Add(Filled({0, 0}, {1, 1}, {1, 0, 0, 1}, 5));
    queue.Add(Filled({0, 0}, {1, 1}, {0, 0, 1, 1}, 2));
    queue.Add(Filled({0.5f, 0}, {1, 1}, {0, 1, 0, 1}, 2));
    Draw();
    EXPECT_TRUE(Near(At(100, 50), RED));
    EXPECT_TRUE(Near(At(140, 50), GREEN)) << "equal orders keep submission order";
}

TEST_F(RenderOrder, ScreenItemsDrawOverTheWorld) {
    // The overlay is added first and has the lower order, -100 against 100, so only its space can
    // put it on top. It covers x 80 to 120 and the red quad 75 to 125, which leaves red showing at
    // 122.
    DrawQuad overlay = Filled({100, 50}, {40, 40}, {0, 0, 1, 1}, -100);
    overlay.space = RenderSpace::Screen;
    queue.Add(overlay);
    queue.Add(Filled({0, 0}, {1, 1}, {1, 0, 0, 1}, 100));
    Draw();
    EXPECT_TRUE(Near(At(100, 50), BLUE));
    EXPECT_TRUE(Near(At(100 + 22, 50), RED));
}

// Two one-unit sprites whose SVGs live in the base fixture's folder. The base is built before
// these members and destroyed after them, so the folder is there for as long as they are.
class RenderSprites : public RenderFixture {
  protected:
    // Left half red, right half blue; lower half of each lighter so the rows tell up from down.
    RenderSprites()
        : quarters(
              dir.Write("quarters.svg", Svg(100, 100,
                                            "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
                                            "<rect x='0' y='50' width='50' height='50' fill='#ff8080'/>"
                                            "<rect x='50' y='0' width='50' height='50' fill='#0000ff'/>"
                                            "<rect x='50' y='50' width='50' height='50' fill='#8080ff'/>"))),
          sprite{"quarters", quarters, 1, 1, {0.5f, 0.5f}},
          white{"white",
                dir.Write("white.svg", Svg(64, 64, "<rect width='64' height='64' fill='#fff'/>")),
                1,
                1,
                {0.5f, 0.5f}} {}

    // The quad keeps a pointer to the sprite, so the sprite must outlive the Draw that uses it.
    // Unless changed, the quad covers x 75 to 125 and y 25 to 75.
    DrawQuad Quad(const Sprite& s, Color color = Color::White()) {
        DrawQuad q = Filled({0, 0}, {1, 1}, color);
        q.sprite = &s;
        return q;
    }

    // Must stay declared ahead of sprite, whose initialiser reads this path: members are built in
    // the order they are declared.
    std::string quarters;
    Sprite sprite;
    Sprite white;
};

// The lighter lower quarters of the picture, #ff8080 and #8080ff, where 80 in hex is 128.
constexpr Rgba8 PINK{255, 128, 128, 255};
constexpr Rgba8 LILAC{128, 128, 255, 255};

TEST_F(RenderSprites, TintMultipliesAndAlphaBlends) {
    struct Case {
        const char* what;
        Color tint;
        Rgba8 expected;
    };
    // White times a tint gives the tint itself, so 0.5 becomes 128, and half alpha over black also
    // gives 128. The untinted case comes back last because a tint or alpha left on the shared
    // sprite by the invisible case would show there.
    for (const Case& c : {
             Case{"no tint", {1, 1, 1, 1}, WHITE},
             Case{"orange", {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
             Case{"half see-through over black", {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
             Case{"invisible", {1, 1, 1, 0}, BLACK},
             Case{"back to no tint", {1, 1, 1, 1}, WHITE},
         }) {
        SCOPED_TRACE(c.what);
        queue.Clear();
        queue.Add(Quad(white, c.tint));
        Draw();
        EXPECT_TRUE(Near(At(100, 50), c.expected)) << Describe(At(100, 50));
    }
}

TEST_F(RenderSprites, UvPicksPartOfThePictureFromTheBottomLeft) {
    struct Case {
        const char* what;
        Rect uv;
        Rgba8 everywhere;
    };
    // A uv is x, y, width and height as fractions of the picture with y up, so {0, 0.5, 0.5, 0.5}
    // is the upper-left quarter.
    for (const Case& c : {
             Case{"lower-left", {0, 0, 0.5f, 0.5f}, PINK},
             Case{"upper-left", {0, 0.5f, 0.5f, 0.5f}, RED},
             Case{"lower-right", {0.5f, 0, 0.5f, 0.5f}, LILAC},
             Case{"upper-right", {0.5f, 0.5f, 0.5f, 0.5f}, BLUE},
         }) {
        SCOPED_TRACE(c.what);
        queue.Clear();
        DrawQuad q = Quad(sprite);
        q.uv = c.uv;
        queue.Add(q);
        Draw();
        // One probe in each quarter of the quad. The chosen part is stretched over the whole quad,
        // so all four must agree; if uv were ignored, each would show a different colour.
        for (auto [x, y] : {std::pair{80, 30}, {120, 30}, {80, 70}, {120, 70}})
            EXPECT_TRUE(Near(At(x, y), c.everywhere, 10)) << x << "," << y << " " << Describe(At(x, y));
    }
}

// A progress bar: half the width with half the picture, growing from its left edge.
TEST_F(RenderSprites, HalfWidthFillDrawsHalf) {
    DrawQuad q = Quad(white);
    q.position = {-1, 0};
    q.pivot = {0, 0.5f};
    q.size = {1, 1};
    // The uv chooses what is shown, not how much room it takes; the width on screen comes from
    // size alone.
    q.uv = {0, 0, 0.5f, 1};
    queue.Add(q);
    Draw();
    auto lit = [](Rgba8 c) { return c.r > 128; };
    // The left edge at world -1 is pixel 50, so the bar fills x 50 to 99 and y 25 to 74. Counting
    // over the whole image makes a spill anywhere fail too.
    EXPECT_EQ(CountPixels(0, 0, W, H, lit), 50 * 50);
    EXPECT_TRUE(lit(At(51, 50)));
    EXPECT_FALSE(lit(At(101, 50)));
}

TEST_F(RenderSprites, NegativeSizeMirrorsAboutThePivot) {
    struct Case {
        const char* what;
        Vec2 size;
        Vec2 pivot;
        Rgba8 left, right;  // colours at x 80 and 120, lower row
    };
    // Row 30 is in the lower half of the quad, so turning it upside down brings the picture's
    // upper colours, red and blue, to the probes.
    for (const Case& c : {
             Case{"upright", {1, 1}, {0.5f, 0.5f}, PINK, LILAC},
             Case{"mirrored left to right", {-1, 1}, {0.5f, 0.5f}, LILAC, PINK},
             Case{"upside down", {1, -1}, {0.5f, 0.5f}, RED, BLUE},
         }) {
        SCOPED_TRACE(c.what);
        queue.Clear();
        DrawQuad q = Quad(sprite);
        q.size = c.size;
        q.pivot = c.pivot;
        queue.Add(q);
        Draw();
        EXPECT_TRUE(Near(At(80, 30), c.left, 10)) << Describe(At(80, 30));
        EXPECT_TRUE(Near(At(120, 30), c.right, 10)) << Describe(At(120, 30));
    }

    // Pivot on the left edge: the mirrored picture hangs to the left of it.
    queue.Clear();
    DrawQuad q = Quad(sprite);
    q.size = {-1, 1};
    q.pivot = {0, 0.5f};
    queue.Add(q);
    Draw();
    // The quad spans x 50 to 100 with the picture's left half next to the pivot: pink at 90, lilac
    // at 60, and nothing at 110, where it would lie unmirrored.
    EXPECT_TRUE(Near(At(90, 30), PINK, 10)) << Describe(At(90, 30));
    EXPECT_TRUE(Near(At(60, 30), LILAC, 10)) << Describe(At(60, 30));
    EXPECT_TRUE(Near(At(110, 30), BLACK)) << Describe(At(110, 30));
}

using RenderMeshes = RenderFixture;

TEST_F(RenderMeshes, TrianglesUseVertexColoursInEitherSpace) {
    DrawMesh world;
    // The corners land on pixels (0, 0), (100, 0) and (0, 100), so a point is inside while x + y
    // is below 100: 10 + 10 is, 90 + 90 is not.
    world.vertices = {{{-2, -1}, {1, 0, 0, 1}, {}}, {{0, -1}, {1, 0, 0, 1}, {}}, {{-2, 1}, {1, 0, 0, 1}, {}}};
    world.indices = {0, 1, 2};
    DrawMesh screenMesh;
    screenMesh.space = RenderSpace::Screen;
    // These are pixels already, with the right angle in the image's top-right corner. Inside means
    // x + y above 250: 195 + 95 is, 155 + 55 is not.
    screenMesh.vertices = {
        {{200, 100}, {0, 1, 0, 1}, {}}, {{150, 100}, {0, 1, 0, 1}, {}}, {{200, 50}, {0, 1, 0, 1}, {}}};
    screenMesh.indices = {0, 1, 2};
    queue.Add(world);
    queue.Add(screenMesh);
    Draw();
    EXPECT_TRUE(Near(At(10, 10), RED));
    EXPECT_TRUE(Near(At(90, 90), BLACK));
    EXPECT_TRUE(Near(At(195, 95), GREEN));
    EXPECT_TRUE(Near(At(155, 55), BLACK));
}

using RenderText = RenderFixture;

TEST_F(RenderText, DrawsInsideItsBoxAlignedAsAsked) {
    struct Case {
        TextAlign align;
        float minMeanX, maxMeanX;
    };
    // Box 160 x 40 centred on (100, 50): x 20..180, y 30..70.
    for (const Case& c : {Case{TextAlign::Left, 20, 70}, Case{TextAlign::Center, 80, 120},
                          Case{TextAlign::Right, 130, 180}}) {
        SCOPED_TRACE(int(c.align));
        queue.Clear();
        DrawText t;
        t.text = "Moon";
        t.position = {100, 50};
        t.boxSize = {160, 40};
        t.fontSize = 24;
        t.align = c.align;
        queue.Add(t);
        Draw();
        int inside = 0, outside = 0;
        double sumX = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!(At(x, y).r > 100)) continue;
                bool in = x >= 20 && x < 180 && y >= 30 && y < 70;
                (in ? inside : outside) += 1;
                sumX += x;
            }
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0);
        // sumX includes lit pixels outside the box, so this is the true mean only while outside is
        // 0, as expected above. With nothing lit inside, the 0 avoids a division by zero and still
        // fails the lower bound.
        double meanX = inside > 0 ? sumX / inside : 0;
        EXPECT_GT(meanX, c.minMeanX);
        EXPECT_LT(meanX, c.maxMeanX);
    }
}

TEST_F(RenderText, TooLongTextShrinksIntoItsBox) {
    DrawText t;
    t.text = "A very long line for a small box";
    t.position = {100, 50};
    t.boxSize = {80, 40};
    t.fontSize = 24;
    queue.Add(t);
    Draw();
    auto lit = [](Rgba8 c) { return c.r > 100; };
    EXPECT_GT(CountPixels(60, 30, 140, 70, lit), 20);
    // The box spans x 60 to 139. Columns 59 and 140 are left unchecked, so a soft glyph edge one
    // pixel over does not fail the test.
    EXPECT_EQ(CountPixels(0, 0, 59, H, lit), 0);
    EXPECT_EQ(CountPixels(141, 0, W, H, lit), 0);
}

}  // namespace
