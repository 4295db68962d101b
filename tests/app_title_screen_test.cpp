// The title picture: how it lies on every screen shape, the first frame it presents and the
// start-up's cover it turns into.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "TitleScreen.h"
#include "content_temp_assets.h"
#include "param_name.h"
#include "render_fixture.h"

namespace {

using mj::Rgba8;
using mj::TitlePicture;
using mj::TitleScreen;
using mj::testing::Describe;
using mj::testing::Near;
using mj::testing::Unpack;

// The picture's own pixels: 21:9, its 4:3 middle from 540 to 1980.
constexpr float PICTURE_W = 2520, PICTURE_H = 1080, MIDDLE_LEFT = 540, MIDDLE_RIGHT = 1980;
constexpr Rgba8 SKY_TOP{0x14, 0x1A, 0x46, 255};
constexpr Rgba8 SKY_BOTTOM{0x27, 0x35, 0x7E, 255};

struct ScreenCase {
    int width, height;
    bool covered;  // from 4:3 to 21:9 the picture fills the screen
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << "Screen" << c.width << "x" << c.height;
}

class TitlePlacement : public ::testing::TestWithParam<ScreenCase> {};

// The name and the Moon live in the 4:3 middle, so it must be whole on every screen, and from 4:3
// to 21:9 no bar may show beside the picture.
TEST_P(TitlePlacement, TheMiddleIsWholeAndNoBarShows) {
    const ScreenCase& c = GetParam();
    TitlePicture picture(MJ_ASSETS_DIR);
    ASSERT_TRUE(picture.Loaded()) << picture.Path();
    TitlePicture::Placement p = picture.Place(c.width, c.height);
    EXPECT_LE(p.part.x, MIDDLE_LEFT + 1);
    EXPECT_GE(p.part.x + p.part.w, MIDDLE_RIGHT - 1);
    EXPECT_LE(p.part.y, 1);
    EXPECT_GE(p.part.y + p.part.h, PICTURE_H - 1);
    EXPECT_GE(p.part.x, 0);
    EXPECT_LE(p.part.x + p.part.w, PICTURE_W + 1);
    if (c.covered) {
        EXPECT_EQ(p.shown.x, 0);
        EXPECT_EQ(p.shown.y, 0);
        EXPECT_EQ(p.shown.w, c.width);
        EXPECT_EQ(p.shown.h, c.height);
    } else {
        EXPECT_LT(p.shown.w * p.shown.h, c.width * c.height) << "the sky is filled in around it";
    }
}

INSTANTIATE_TEST_SUITE_P(App, TitlePlacement,
                         ::testing::Values(ScreenCase{1024, 768, true}, ScreenCase{1280, 720, true},
                                           ScreenCase{1920, 1080, true}, ScreenCase{2400, 1080, true},
                                           ScreenCase{2520, 1080, true}, ScreenCase{3440, 1080, false},
                                           ScreenCase{800, 800, false}),
                         mj::testing::PrintedName());

class TitleScreenTest : public mj::testing::SizedRenderFixture<320, 240> {
  protected:
    // What the title alone shows on this screen.
    Rgba8 TitleAt(int x, int y) {
        if (!_alone) {
            _alone = std::make_unique<mj::OffscreenTarget>(W, H);
            TitleScreen(_alone->Renderer(), MJ_ASSETS_DIR).Present(W, H);
        }
        return Unpack(_alone->PixelAt(x, y));
    }

    // The scene under the cover: one flat colour over the whole screen.
    void DrawSceneUnderCover(Rgba8 scene, float alpha) {
        auto colour = [](uint8_t v) { return float(v) / 255; };
        queue.Add(Filled({0, 0}, {100, 100}, {colour(scene.r), colour(scene.g), colour(scene.b), 1}));
        mj::DrawQuad cover;
        cover.space = mj::RenderSpace::Screen;
        cover.position = {float(W) / 2, float(H) / 2};
        cover.size = {float(W), float(H)};
        cover.color = {0, 0, 0, alpha};
        queue.Add(cover);
        Draw();
    }

  private:
    std::unique_ptr<mj::OffscreenTarget> _alone;
};

// The window's first frame is the title: the night sky and the bright name, not a black screen.
TEST_F(TitleScreenTest, TheFirstFrameIsTheTitleNotBlack) {
    TitleScreen title(target.Renderer(), MJ_ASSETS_DIR);
    title.Present(W, H);
    std::set<uint32_t> colours;
    int bright = 0;
    for (int y = 0; y < H; y += 4)
        for (int x = 0; x < W; x += 4) {
            Rgba8 c = At(x, y);
            colours.insert(uint32_t(c.r >> 4) << 8 | uint32_t(c.g >> 4) << 4 | uint32_t(c.b >> 4));
            bright += c.r > 200 && c.g > 150 && c.b < 130;  // the name's and the Moon's yellows
        }
    EXPECT_GT(colours.size(), 40u);
    EXPECT_GT(bright, 100);
    // The corners where no star or planet lies.
    EXPECT_TRUE(Near(At(0, H - 1), SKY_TOP, 16)) << Describe(At(0, H - 1));
    EXPECT_TRUE(Near(At(W - 1, 0), SKY_BOTTOM, 16)) << Describe(At(W - 1, 0));
}

// Where a switch fades through black, the start-up fades from the title: at every opacity of the
// cover the frame is that much of the title over the rest of the scene.
TEST_F(TitleScreenTest, TheCoverFadesFromTheTitleToTheScene) {
    constexpr Rgba8 SCENE{48, 160, 80, 255};
    const int points[][2] = {{10, 10}, {160, 120}, {100, 170}, {250, 200}, {300, 40}, {60, 90}};
    for (float alpha : {1.0f, 0.75f, 0.5f, 0.25f}) {
        queue.Clear();
        TitleScreen title(target.Renderer(), MJ_ASSETS_DIR);
        renderer.SetCoverPicture(title.CoverPicture(W, H));
        DrawSceneUnderCover(SCENE, alpha);
        for (const auto& point : points) {
            Rgba8 t = TitleAt(point[0], point[1]);
            auto mix = [alpha](uint8_t a, uint8_t b) {
                return uint8_t(std::lround(alpha * a + (1 - alpha) * b));
            };
            Rgba8 expected{mix(t.r, SCENE.r), mix(t.g, SCENE.g), mix(t.b, SCENE.b), 255};
            Rgba8 got = At(point[0], point[1]);
            EXPECT_TRUE(Near(got, expected, 3))
                << "alpha " << alpha << " at " << point[0] << "," << point[1] << ": " << Describe(got)
                << ", expected " << Describe(expected);
        }
    }
}

// A clear cover shows nothing of the title, and only the cover's black fill stands for it.
TEST_F(TitleScreenTest, OnlyTheCoverShowsTheTitle) {
    constexpr Rgba8 SCENE{200, 60, 40, 255};
    TitleScreen title(target.Renderer(), MJ_ASSETS_DIR);
    renderer.SetCoverPicture(title.CoverPicture(W, H));
    DrawSceneUnderCover(SCENE, 0);
    EXPECT_TRUE(Near(At(160, 120), SCENE, 0)) << Describe(At(160, 120));
    queue.Clear();
    queue.Add(Filled({0, 0}, {100, 100}, {0.5f, 0, 0, 1}));  // red, not the cover's black
    Draw();
    EXPECT_TRUE(Near(At(160, 120), {128, 0, 0, 255}, 1)) << Describe(At(160, 120));
}

// The scene renderer keeps its own record of the draw colour, blending and target, so making the
// cover picture must leave them as it found them.
TEST_F(TitleScreenTest, LeavesTheRenderersDrawStateAsItWas) {
    SDL_Renderer* r = target.Renderer();
    SDL_SetRenderDrawColor(r, 1, 2, 3, 4);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    TitleScreen title(r, MJ_ASSETS_DIR);
    for (int width : {W, W / 2}) {
        EXPECT_NE(title.CoverPicture(width, H), nullptr);
        Uint8 c[4] = {};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawColor(r, &c[0], &c[1], &c[2], &c[3]);
        SDL_GetRenderDrawBlendMode(r, &blend);
        EXPECT_EQ(c[0] + c[1] * 10 + c[2] * 100 + c[3] * 1000, 1 + 20 + 300 + 4000) << width;
        EXPECT_EQ(blend, SDL_BLENDMODE_BLEND) << width;
        EXPECT_EQ(SDL_GetRenderTarget(r), nullptr) << width;
    }
}

// Content without the picture (a test's own folder) shows the plain night sky, never black.
TEST_F(TitleScreenTest, WithoutThePictureThePlainSkyShows) {
    mj::testing::TempAssets empty;
    TitleScreen title(target.Renderer(), empty.Dir());
    EXPECT_FALSE(title.Picture().Loaded());
    title.Present(W, H);
    EXPECT_TRUE(Near(At(W / 2, H - 1), SKY_TOP, 0)) << Describe(At(W / 2, H - 1));
    EXPECT_TRUE(Near(At(W / 2, 0), SKY_BOTTOM, 0)) << Describe(At(W / 2, 0));
}

}  // namespace
