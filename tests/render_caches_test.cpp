#include <gtest/gtest.h>

#include "param_name.h"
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

// A broken body reads as an empty picture, not as a failure: the game says so, once.
TEST_F(RenderRaster, APictureThatDrawsNothingIsReportedOnce) {
    Sprite broken{"broken", dir.Write("broken.svg", Svg(64, 64, "a <<< b")), 1, 1};
    DrawQuad q = Filled({0, 0}, {1, 1}, Color::White());
    q.sprite = &broken;
    queue.Add(q);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) Draw();
    q.size = {1.5f, 1.5f};
    queue.Clear();
    queue.Add(q);
    for (uint32_t i = 0; i < SpriteTextures::SETTLE_FRAMES + 2; ++i) Draw();
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("sprite " + broken.path + " draws nothing"), std::string::npos) << said;
    EXPECT_EQ(said.find("draws nothing"), said.rfind("draws nothing")) << "once: " << said;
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

// A picture three times the output's width: red, green and blue thirds, a gradient across it and
// circles whose edges fall between pixels, so a crop one pixel off or scaled shows.
std::string WidePicture() {
    return Svg(300, 100,
               "<defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='300' y2='100'>"
               "<stop offset='0' stop-color='#ffffff'/><stop offset='1' stop-color='#203040'/>"
               "</linearGradient></defs>"
               "<rect width='300' height='100' fill='url(#g)'/>"
               "<rect x='10.3' y='5.6' width='80' height='30' fill='#f00'/>"
               "<rect x='110.7' y='40.2' width='80' height='30' fill='#0f0'/>"
               "<circle cx='201.4' cy='50.5' r='33.3' fill='#00f' stroke='#ff0' stroke-width='3.3'/>"
               "<circle cx='49.5' cy='70.2' r='20.1' fill='#f0f'/>");
}

// The picture drawn whole into an output as wide as it is, by a renderer of its own.
class WholeReference {
  public:
    WholeReference(const Sprite& sprite, Vec2 at, Color tint)
        : camera(screen), target(300, 100), renderer(target.Renderer(), camera, 300, 100, MJ_FONT_FILE) {
        screen.Resize(300, 100);
        camera.orthographicSize = 1;
        camera.position = {0, 0, -10};
        DrawQuad q;
        q.position = at;
        q.size = {6, 2};
        q.color = tint;
        q.sprite = &sprite;
        queue.Add(q);
        renderer.Render(queue);
    }
    Rgba8 At(int x, int y) { return Unpack(target.PixelAt(x, y)); }

  private:
    Screen screen;
    Camera camera;
    OffscreenTarget target;
    SceneRenderer renderer;
    RenderQueue queue;
};

struct CropCase {
    const char* name;
    Vec2 at;  // where the picture's centre is, in world units
    Color tint;
    float cameraX;  // the camera moved after the first frames, as a resize would change the view
};

void PrintTo(const CropCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderCrop : public RenderFixture, public ::testing::WithParamInterface<CropCase> {
  protected:
    RenderCrop() : wide{"wide", dir.Write("wide.svg", WidePicture()), 6, 2} {}

    DrawQuad Wide(const CropCase& c) {
        DrawQuad q = Filled(c.at, {6, 2}, c.tint);
        q.sprite = &wide;
        return q;
    }

    // Every pixel of the output against the whole picture's, 50 pixels to the right of it there
    // (the reference output is 100 pixels wider, and both are centred on the camera).
    void ExpectSameAsWhole(const CropCase& c) {
        WholeReference whole(wide, c.at - Vec2{camera.position.x, 0}, c.tint);
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) differing += Near(At(x, y), whole.At(x + 50, y), 2) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "e.g. at (10, 50) " << Describe(At(10, 50)) << " against "
                                << Describe(whole.At(60, 50));
    }

    Sprite wide;
};

// A picture wider than the output is rasterised only where it is seen, and draws what its whole
// raster would there.
TEST_P(RenderCrop, CroppedRasterDrawsThePixelsOfTheWholeOne) {
    const CropCase& c = GetParam();
    queue.Add(Wide(c));
    Draw();
    const SpriteTextures::Entry* entry = nullptr;
    for (int w : {300, 301})
        if (!entry) entry = renderer.Sprites().Find(wide, w, 100, ToRgba8(c.tint), nullptr);
    EXPECT_EQ(entry, nullptr) << "no raster of the whole picture";
    EXPECT_EQ(renderer.LastCounts().plainCopies, 1);
    ExpectSameAsWhole(c);
}

// When the view of the picture changes (a resize, a camera move) the raster is made again for the
// new view at once, never drawn with a part missing.
TEST_P(RenderCrop, NewViewOfACroppedPictureIsRasterisedAgain) {
    const CropCase& c = GetParam();
    queue.Add(Wide(c));
    for (uint32_t i = 0; i < SpriteTextures::SETTLE_FRAMES + 2; ++i) Draw();
    int loads = renderer.Sprites().LoadCount();
    camera.position.x = c.cameraX;
    Draw();
    EXPECT_EQ(renderer.Sprites().LoadCount(), loads + (c.cameraX != 0 ? 1 : 0));
    ExpectSameAsWhole(c);
    Draw();
    EXPECT_EQ(renderer.Sprites().LoadCount(), loads + (c.cameraX != 0 ? 1 : 0)) << "and then kept";
}

INSTANTIATE_TEST_SUITE_P(
    Render, RenderCrop,
    ::testing::Values(CropCase{"Centred", {0, 0}, Color::White(), 0},
                      CropCase{"BetweenPixels", {0.137f, 0}, Color::White(), 0},
                      CropCase{"Tinted", {-0.2f, 0}, {1, 0.6f, 0.3f, 1}, 0},
                      CropCase{"ViewMovesRight", {0, 0}, Color::White(), 0.62f},
                      CropCase{"ViewMovesLeftWhileTinted", {0, 0}, {0.5f, 0.8f, 1, 1}, -0.9f}),
    PrintedName());

// A wide output, so a background takes several frames' work.
class RenderPreparing : public SizedRenderFixture<1600, 900> {
  protected:
    DrawQuad Quad(const Sprite& sprite, Vec2 size, Vec2 at = {}) {
        DrawQuad q = Filled(at, size, Color::White());
        q.sprite = &sprite;
        return q;
    }

    // Runs the runner's held frames; how many there were.
    int PrepareAll() {
        int frames = 0;
        while (renderer.PrepareSome()) ++frames;
        return frames;
    }
};

// A background with side bleed is made over several frames, and is not drawable before it is whole;
// the first frame drawn after makes nothing.
TEST_F(RenderPreparing, LargePictureIsMadeOverSeveralFramesBeforeItShows) {
    Sprite back{"back",
                dir.Write("back.svg", Svg(2000, 900,
                                          "<rect width='2000' height='450' fill='#3366cc'/>"
                                          "<rect y='450' width='2000' height='450' fill='#cc6633'/>")),
                40, 18};
    queue.Add(Quad(back, {40, 18}));
    renderer.PrepareTextures(queue);
    int frames = 0;
    while (renderer.PrepareSome()) {
        ++frames;
        if (renderer.Sprites().Preparing()) {
            EXPECT_EQ(renderer.Sprites().Count(), 0u) << "nothing half made is drawable, frame " << frames;
        }
    }
    EXPECT_GE(frames, 2) << "more than one frame's work";
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1);

    renderer.Render(queue);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1) << "the first frame makes nothing";
    EXPECT_EQ(renderer.LastCounts().plainCopies, 1);
    // Rows count from the bottom.
    EXPECT_TRUE(Near(At(800, 800), Rgba8{0x33, 0x66, 0xcc, 255})) << Describe(At(800, 800));
    EXPECT_TRUE(Near(At(800, 100), Rgba8{0xcc, 0x66, 0x33, 255})) << Describe(At(800, 100));
}

// Many small sprites are shared out over frames too, and each frame's share is a few of them.
TEST_F(RenderPreparing, ManySpritesAreSharedOutOverFrames) {
    std::vector<Sprite> sprites;
    sprites.reserve(60);
    for (int i = 0; i < 60; ++i) {
        std::string name = "s" + std::to_string(i);
        sprites.push_back(
            {name, dir.Write(name + ".svg", Svg(200, 200, "<circle cx='100' cy='100' r='90'/>")), 2, 2});
    }
    for (int i = 0; i < 60; ++i)
        queue.Add(Quad(sprites[size_t(i)], {4, 4}, {float(i % 8) * 2 - 8, float(i / 8) * 2 - 8}));
    renderer.PrepareTextures(queue);
    int frames = PrepareAll();
    EXPECT_GE(frames, 2);
    EXPECT_LT(frames, 60) << "but not one sprite a frame";
    EXPECT_EQ(renderer.Sprites().LoadCount(), 60);
    renderer.Render(queue);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 60);
}

// The first band of a picture decides whether its texture keeps alpha; a later band with
// transparency makes it start over with alpha, so what is under it still shows.
TEST_F(RenderPreparing, PictureOpaqueOnlyAtTheTopKeepsItsTransparency) {
    Sprite top{"top",
               dir.Write("top.svg", Svg(1600, 900, "<rect width='1600' height='300' fill='#ffffff'/>")), 32,
               18};
    queue.Add(Filled({0, 0}, {32, 18}, {1, 0, 0, 1}));
    queue.Add(Quad(top, {32, 18}));
    renderer.PrepareTextures(queue);
    PrepareAll();
    renderer.Render(queue);
    EXPECT_EQ(renderer.Sprites().LoadCount(), 1);
    EXPECT_TRUE(Near(At(800, 800), WHITE)) << Describe(At(800, 800));
    EXPECT_TRUE(Near(At(800, 100), RED)) << Describe(At(800, 100));
}

// The backdrop of a step that is over goes, though the scene was prepared with it; one prepared
// and not shown yet stays, and so does a small picture gone from view.
TEST_F(RenderPreparing, ABigPictureTheSceneStoppedDrawingIsDropped) {
    auto picture = [&](const char* name, const char* colour) {
        return Sprite{
            name,
            dir.Write(std::string(name) + ".svg",
                      Svg(1600, 900, std::string("<rect width='1600' height='900' fill='") + colour + "'/>")),
            32, 18};
    };
    Sprite plan = picture("plan", "#3366cc"), bay = picture("bay", "#cc6633"),
           later = picture("later", "#33cc66");
    Sprite star{"star", dir.Write("star.svg", Svg(100, 100, "<circle cx='50' cy='50' r='40' fill='#ff0'/>")),
                2, 2};
    RenderQueue all;
    for (const Sprite* s : {&plan, &bay, &later}) all.Add(Quad(*s, {32, 18}));
    all.Add(Quad(star, {2, 2}));
    renderer.PrepareTextures(all);
    PrepareAll();
    queue.Add(Quad(plan, {32, 18}));
    queue.Add(Quad(star, {2, 2}));
    for (int i = 0; i < 3; ++i) Draw();
    queue.Clear();
    queue.Add(Quad(bay, {32, 18}));
    for (uint32_t i = 0; i < SpriteTextures::KEEP_FRAMES + 2; ++i) Draw();
    auto held = [&](const Sprite& s, int w, int h) {
        return renderer.Sprites().Find(s, w, h, Rgba8{255, 255, 255, 255}) != nullptr;
    };
    EXPECT_FALSE(held(plan, W, H)) << "the step that is over";
    EXPECT_TRUE(held(bay, W, H));
    EXPECT_TRUE(held(later, W, H)) << "not shown yet";
    EXPECT_TRUE(held(star, 100, 100)) << "small";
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
