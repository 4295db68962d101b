#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Node.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "core/TexturePreparer.h"
#include "render/QuadPlacement.h"
#include "render_fixture.h"

using namespace mj;
using namespace mj::testing;

namespace {

// Sprites of 64 px drawn in the 200 x 100 image at 50 px per unit.
class RenderFastPaths : public RenderFixture {
  protected:
    RenderFastPaths()
        : dot{"dot", dir.Write("dot.svg", Svg(64, 64, "<circle cx='32' cy='32' r='30' fill='#fff'/>")), 1, 1},
          block{"block", dir.Write("block.svg", Svg(64, 64, "<rect width='64' height='64' fill='#8cf'/>")), 1,
                1} {}

    static DrawQuad Quad(const Sprite& s, Vec2 at = {0, 0}, Color color = Color::White()) {
        DrawQuad q = Filled(at, {1, 1}, color);
        q.sprite = &s;
        return q;
    }

    void DrawFrames(int frames) {
        for (int i = 0; i < frames; ++i) Draw();
    }

    const SceneRenderer::Counts& Counts() const { return renderer.LastCounts(); }

    Sprite dot, block;
};

TEST_F(RenderFastPaths, SpriteAtItsRasterSizeIsAPlainCopyUnlessTurnedOrMirrored) {
    struct Case {
        const char* what;
        float rotation;
        Vec2 size;
        int plain, turned;
    };
    for (const Case& c : {
             Case{"upright", 0, {1, 1}, 1, 0},
             Case{"upright at an odd size", 0, {0.737f, 0.737f}, 1, 0},
             Case{"turned", 30, {1, 1}, 0, 1},
             Case{"mirrored", 0, {-1, 1}, 0, 1},
         }) {
        SCOPED_TRACE(c.what);
        // First sight of each, so no raster of another size stands in.
        Sprite fresh{c.what,
                     dir.Write(std::string(c.what) + ".svg", Svg(64, 64, "<circle cx='32' cy='32' r='30'/>")),
                     1, 1};
        queue.Clear();
        DrawQuad q = Quad(fresh);
        q.rotation = c.rotation;
        q.size = c.size;
        queue.Add(q);
        Draw();
        EXPECT_EQ(Counts().plainCopies, c.plain);
        EXPECT_EQ(Counts().turnedCopies, c.turned);
        EXPECT_EQ(Counts().scaledCopies, 0);
    }
}

TEST_F(RenderFastPaths, OpaqueFillsDoNotBlendAndSeeThroughOnesDo) {
    queue.Add(Filled({0, 0}, {4, 2}, {1, 0, 0, 1}));
    queue.Add(Filled({-1, 0}, {0.5f, 0.5f}, {0, 0, 1, 1}));
    queue.Add(Filled({1, 0}, {0.5f, 0.5f}, {0, 0, 1, 0.5f}));
    Draw();
    EXPECT_EQ(Counts().opaqueFills, 2);
    EXPECT_EQ(Counts().blendedFills, 1);
    EXPECT_TRUE(Near(At(50, 50), BLUE));
    EXPECT_TRUE(Near(At(150, 50), {128, 0, 128, 255})) << Describe(At(150, 50));
}

// The fade between scenes: at full alpha nothing under it is drawn, nor even rasterised; part way
// it is a solid picture copied with constant alpha, which must look like the blended fill.
TEST_F(RenderFastPaths, FadeHidesWhatIsUnderItAndBlendsLikeAFill) {
    queue.Add(Filled({0, 0}, {4, 2}, {1, 1, 1, 1}));
    queue.Add(Quad(dot));
    DrawQuad fade = Filled({100, 50}, {200, 100}, {0, 0, 0, 1}, 10);
    fade.space = RenderSpace::Screen;
    queue.Add(fade);
    Draw();
    EXPECT_EQ(Counts().skippedUnderCover, 2);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 0);
    EXPECT_TRUE(Near(At(100, 50), BLACK));

    queue.Clear();
    queue.Add(Filled({0, 0}, {4, 2}, {1, 1, 1, 1}));
    fade.color.a = 0.5f;
    queue.Add(fade);
    Draw();
    EXPECT_EQ(Counts().skippedUnderCover, 0);
    EXPECT_EQ(Counts().veils, 1);
    EXPECT_TRUE(Near(At(100, 50), {128, 128, 128, 255}, 2)) << Describe(At(100, 50));
}

TEST_F(RenderFastPaths, OpaqueFullScreenSpriteHidesWhatIsUnderIt) {
    Sprite wide{"wide", dir.Write("wide.svg", Svg(128, 64, "<rect width='128' height='64' fill='#8cf'/>")), 4,
                2};
    DrawQuad back = Quad(wide);
    back.size = {4, 2};
    queue.Add(Filled({0, 0}, {1, 1}, {1, 0, 0, 1}));
    queue.Add(back);
    Draw();  // first sight: the raster is made, so its opacity is not known yet
    Draw();
    EXPECT_EQ(Counts().skippedUnderCover, 1);
    EXPECT_TRUE(Near(At(100, 50), {136, 204, 255, 255})) << Describe(At(100, 50));

    queue.quads[1].color.a = 0.5f;
    Draw();
    EXPECT_EQ(Counts().skippedUnderCover, 0) << "see-through, it hides nothing";
    EXPECT_TRUE(Near(At(100, 50), {196, 102, 128, 255}, 3)) << Describe(At(100, 50));
}

// A constant tint is multiplied into the raster once it has stayed a few frames; the pixels
// must be those the colour modulation gave on the first frames.
TEST_F(RenderFastPaths, BakedTintLooksLikeModulation) {
    Color tint{0.9f, 0.5f, 0.2f, 0.8f};
    queue.Add(Filled({0, 0}, {4, 2}, {0.2f, 0.6f, 0.4f, 1}));
    queue.Add(Quad(block, {-1, 0}, tint));
    queue.Add(Quad(dot, {1, 0}, tint));
    Draw();
    std::vector<Rgba8> modulated;
    for (int x = 0; x < W; ++x) modulated.push_back(At(x, 50));
    EXPECT_EQ(renderer.Sprites().Find(block, 50, 50, ToRgba8(tint)), nullptr) << "not baked on first sight";

    DrawFrames(int(SpriteTextures::SETTLE_FRAMES) + 2);
    EXPECT_NE(renderer.Sprites().Find(block, 50, 50, ToRgba8(tint)), nullptr);
    EXPECT_NE(renderer.Sprites().Find(dot, 50, 50, ToRgba8(tint)), nullptr);
    for (int x = 0; x < W; ++x) EXPECT_TRUE(Near(At(x, 50), modulated[size_t(x)], 2)) << "at x " << x;
}

// Squashed out of its shape, a sprite is stretched from a raster of its own shape, not cropped.
TEST_F(RenderFastPaths, SpriteOutOfItsShapeIsStretched) {
    Sprite halves{"halves",
                  dir.Write("halves.svg", Svg(64, 64,
                                              "<rect width='64' height='32' fill='#f00'/>"
                                              "<rect y='32' width='64' height='32' fill='#00f'/>")),
                  1, 1};
    DrawQuad q = Quad(halves);
    q.size = {1, 2};
    queue.Add(q);
    DrawFrames(int(SpriteTextures::SETTLE_FRAMES) + 1);
    EXPECT_TRUE(Near(At(100, 90), RED)) << Describe(At(100, 90));
    EXPECT_TRUE(Near(At(100, 10), BLUE)) << Describe(At(100, 10));
}

TEST_F(RenderFastPaths, ColourThatKeepsChangingIsModulatedNotRasterisedEachFrame) {
    queue.Add(Quad(dot));
    Draw();
    for (int i = 0; i < 30; ++i) {
        queue.quads[0].color = {1, 1.0f - 0.02f * float(i), 1, 1};
        Draw();
    }
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1);
}

// At the opaque moment of a switch the next scene's textures are planned and then made before it
// shows, so its first visible frame makes none, and they stay while that scene is shown even if not
// drawn for a while.
TEST_F(RenderFastPaths, PreparedTexturesAreReadyAndKept) {
    queue.Add(Quad(dot, {-1, 0}, {1, 0.5f, 0.5f, 1}));
    queue.Add(Quad(block, {1, 0}));
    renderer.PrepareTextures(queue);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 0) << "the opaque moment itself makes nothing";
    while (renderer.PrepareSome()) {
    }
    int prepared = renderer.Sprites().LoadCount();
    EXPECT_EQ(prepared, 2);

    Draw();
    EXPECT_EQ(renderer.Sprites().LoadCount(), prepared) << "the first frame rasterises nothing";
    EXPECT_EQ(Counts().plainCopies, 2);

    queue.Clear();
    DrawFrames(int(SpriteTextures::KEEP_FRAMES) + 5);
    EXPECT_EQ(renderer.Sprites().Count(), 2u) << "the shown scene keeps what it was prepared with";

    renderer.PrepareTextures(queue);  // the next scene draws neither
    EXPECT_EQ(renderer.Sprites().Count(), 0u) << "dropped before the next scene's are made";
}

TEST_F(RenderFastPaths, TexturesNoSceneDrawsAreDropped) {
    queue.Add(Quad(dot));
    DrawFrames(10);
    EXPECT_EQ(renderer.Sprites().Count(), 1u);
    queue.Clear();
    DrawFrames(int(SpriteTextures::KEEP_FRAMES) + 2);
    EXPECT_EQ(renderer.Sprites().Count(), 0u);
}

// A resize changes every sprite's size at once: the next frame shows them from the rasters they
// have, and new ones come one a frame, so no frame pays for all of them.
TEST_F(RenderFastPaths, ResizeRasterisesLazilyOneSpriteAFrame) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 4; ++i) {
        std::string name = "s" + std::to_string(i);
        sprites.push_back(
            {name, dir.Write(name + ".svg", Svg(64, 64, "<rect width='64' height='64' fill='#fff'/>")), 0.4f,
             0.4f});
    }
    for (int i = 0; i < 4; ++i) queue.Add(Quad(sprites[size_t(i)], {-1.5f + float(i), 0}));
    for (DrawQuad& q : queue.quads) q.size = {0.4f, 0.4f};
    Draw();
    EXPECT_EQ(renderer.Sprites().LoadCount(), 4);

    camera.orthographicSize = 0.8f;  // as if the window grew by a quarter
    std::vector<int> madePerFrame;
    for (int frame = 0; frame < int(SpriteTextures::SETTLE_FRAMES) + 6; ++frame) {
        int before = renderer.Sprites().LoadCount();
        Draw();
        madePerFrame.push_back(renderer.Sprites().LoadCount() - before);
    }
    EXPECT_EQ(madePerFrame[0], 0) << "the first frame after the resize makes nothing";
    for (int made : madePerFrame) EXPECT_LE(made, 1);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 8) << "each got its new size in the end";
    EXPECT_EQ(renderer.LastCounts().plainCopies, 4);
}

// The game prepares a subtree through the platform, without knowing the renderer.
TEST_F(RenderFastPaths, SubtreeIsPreparedThroughThePlatform) {
    ASSERT_EQ(Platform().textures, &renderer);
    auto shared = std::make_shared<const Sprite>(dot);
    Node root("root");
    Node& shown = root.AddChild(std::make_unique<Node>("shown"));
    shown.AddComponent<SpriteRenderer>().sprite = shared;
    PrepareTexturesOf(root);
    EXPECT_TRUE(renderer.PrepareSome());
    EXPECT_FALSE(renderer.PrepareSome()) << "one small sprite is one frame's work";
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1);
}

// A turned picture is resampled smoothly: its edges blend into what is under it instead of
// stepping from one pixel to the next. The square's edges fall on whole pixels of its 50 px
// raster, so before the turn it has no blended pixel at all.
TEST_F(RenderFastPaths, TurnedPicturesHaveSmoothEdges) {
    Sprite square{
        "square",
        dir.Write("square.svg", Svg(50, 50, "<rect x='5' y='5' width='40' height='40' fill='#fff'/>")), 1, 1};
    auto blended = [&] { return CountPixels(0, 0, W, H, [](Rgba8 c) { return c.b > 40 && c.b < 215; }); };
    queue.Add(Quad(square));
    Draw();
    ASSERT_EQ(blended(), 0) << "upright, the square is crisp";
    queue.Clear();
    DrawQuad q = Quad(square);
    q.rotation = 30;
    queue.Add(q);
    Draw();
    // The turned square's rim is about 160 px long.
    EXPECT_GT(blended(), 80) << "edge pixels between the square and the black under it";
}

std::vector<uint32_t> Image(OffscreenTarget& target, int width, int height) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(target.PixelAt(x, y));
    return pixels;
}

// An engine flame flickers between sizes and never settles on one: each size it comes back to is
// resampled once and copied plainly after, looking exactly as the scaled copy did.
TEST_F(RenderFastPaths, SizeThatKeepsFlickeringIsResampledOnceAndLooksTheSame) {
    DrawQuad q = Quad(dot, {0, 0}, {1, 0.8f, 0.6f, 0.9f});
    queue.Add(q);
    Draw();  // its raster at 1 x 1
    const float sizes[] = {1.3f, 1.5f};
    std::vector<uint32_t> scaled[2];
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 2; ++i) {
            queue.quads[0].size = {sizes[i], sizes[i]};
            Draw();
            if (round == 0) {
                EXPECT_EQ(Counts().scaledCopies, 1) << "a size seen once is drawn scaled";
                scaled[i] = Image(target, W, H);
                continue;
            }
            EXPECT_EQ(Counts().resizedCopies, 1) << "size " << sizes[i] << ", round " << round;
            EXPECT_EQ(Image(target, W, H), scaled[i]) << "size " << sizes[i] << ", round " << round;
        }
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1) << "nothing rasterised again";
}

// A pop-in grows through sizes it never comes back to: none of them is kept.
TEST_F(RenderFastPaths, OneWayResizeKeepsNoResampledCopies) {
    queue.Add(Quad(dot));
    Draw();
    for (int i = 1; i <= 6; ++i) {
        queue.quads[0].size = {1 + 0.1f * float(i), 1 + 0.1f * float(i)};
        Draw();
        EXPECT_EQ(Counts().resizedCopies, 0);
    }
}

// The rounding of every draw: the same as the library's, halves away from zero.
TEST(PixelRounding, MatchesLroundEverywhere) {
    std::vector<float> values = {0.f,         0.5f,        -0.5f,        1.5f,   -1.5f,   2.5f,
                                 -2.5f,       0.49999997f, -0.49999997f, 1e-30f, -1e-30f, 8388607.5f,
                                 -8388607.5f, 16777216.f,  9e8f,         -9e8f};
    for (float v = -600.f; v <= 600.f; v += 0.125f) values.push_back(v);
    for (float half = -300.5f; half <= 300.5f; half += 1.f) {
        values.push_back(std::nextafter(half, 0.f));
        values.push_back(std::nextafter(half, half * 2));
    }
    for (float v : values) EXPECT_EQ(RoundToInt(v), int(std::lround(v))) << v;
}

}  // namespace
