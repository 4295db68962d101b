#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace mj;
using namespace mj::testing;

namespace {

class RenderRaster : public RenderFixture {
  protected:
    RenderRaster()
        : sprite{"dot", dir.Write("dot.svg", Svg(64, 64, "<circle cx='32' cy='32' r='30' fill='#fff'/>")), 1,
                 1} {}

    void DrawAtSize(float size, int frames = 1) {
        queue.Clear();
        DrawQuad q = Filled({0, 0}, {size, size}, Color::White());
        q.sprite = &sprite;
        queue.Add(q);
        for (int i = 0; i < frames; ++i) Draw();
    }

    Sprite sprite;
};

// A sprite whose size animates is drawn from the raster it has; a size that stays put for a few
// frames gets its own exact raster, so it is not redone every frame nor drawn scaled for ever.
TEST_F(RenderRaster, NewSizeGetsItsRasterOnlyOnceItSettles) {
    DrawAtSize(1);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1);
    for (int i = 0; i < 20; ++i) DrawAtSize(1.0f + 0.03f * float(i + 1));
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1) << "a growing sprite is not rasterised every frame";
    EXPECT_GT(renderer.LastCounts().scaledCopies, 0);

    DrawAtSize(1.9f, SpriteTextures::SETTLE_FRAMES);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 2);
    EXPECT_EQ(renderer.LastCounts().plainCopies, 1);
    DrawAtSize(1.9f, 10);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 2) << "once made it is reused";
}

TEST_F(RenderRaster, RastersStayWithinTwiceTheScreenAndKeepTheirShape) {
    struct Case {
        int width, height;  // pixels asked for
        int rasterWidth, rasterHeight;
    };
    Sprite wide{"wide", dir.Write("wide.svg", Svg(64, 32, "<rect width='64' height='32' fill='#fff'/>")), 2,
                1};
    for (const Case& c : {
             Case{300, 150, 300, 150},  // within 2 x 200 px
             Case{100000, 50000, 400, 200},
             Case{50000, 25000, 400, 200},
         }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SpriteTextures textures(target.Renderer());
        SpriteTextures::Entry* entry = textures.Get(wide, c.width, c.height, Rgba8{});
        ASSERT_NE(entry, nullptr);
        EXPECT_NEAR(entry->width, c.rasterWidth, 1);
        EXPECT_NEAR(entry->height, c.rasterHeight, 1);
    }
}

TEST_F(RenderRaster, QuadsOffScreenAreNotLoaded) {
    queue.Clear();
    DrawQuad q = Filled({2.6f, 0}, {1, 1}, Color::White());
    q.sprite = &sprite;
    queue.Add(q);
    Draw();
    EXPECT_EQ(renderer.Sprites().LoadCount(), 0);

    // Turned 45 degrees its corner reaches back into view.
    queue.quads[0].position = {2.65f, 0};
    queue.quads[0].rotation = 45;
    Draw();
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1);
}

TEST_F(RenderRaster, MissingFileDrawsNothingAndIsNotRetried) {
    Sprite missing{"gone", dir.Write("broken.svg", "this is not an svg"), 1, 1};
    DrawQuad q = Filled({0, 0}, {1, 1}, Color::White());
    q.sprite = &missing;
    queue.Add(q);
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1);
    EXPECT_TRUE(Near(At(100, 50), BLACK));
}

using RenderTextCache = RenderFixture;

TEST_F(RenderTextCache, KeepsDrawnTextsAndForgetsOldOnes) {
    DrawText t;
    t.text = "Hello";
    t.position = {100, 50};
    t.boxSize = {200, 50};
    queue.Add(t);
    for (uint32_t i = 0; i < TextTextures::KEEP_FRAMES * 2; ++i) Draw();
    EXPECT_EQ(renderer.Texts().Count(), 1u);

    queue.texts[0].color = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(renderer.Texts().Count(), 2u) << "another colour is another texture";

    queue.Clear();
    for (uint32_t i = 0; i < TextTextures::KEEP_FRAMES + 2; ++i) Draw();
    EXPECT_EQ(renderer.Texts().Count(), 0u);
}

TEST(RenderTextFont, MissingFontDrawsNothing) {
    Screen screen;
    Camera camera(screen);
    OffscreenTarget target(64, 32);
    SceneRenderer renderer(target.Renderer(), camera, 64, 32, "/no/such/font.ttf");
    RenderQueue queue;
    DrawText t;
    t.text = "Hi";
    t.position = {32, 16};
    t.boxSize = {64, 32};
    queue.Add(t);
    renderer.Render(queue);
    renderer.Render(queue);
    EXPECT_EQ(renderer.Texts().Count(), 0u);
    EXPECT_EQ(Unpack(target.PixelAt(32, 16)), BLACK);
}

}  // namespace
