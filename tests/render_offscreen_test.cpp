/*
 * Draws into an off-screen target and reads the result back as pixels or as a saved PNG. Fill
 * hands SDL rectangles whose y runs down, while PixelAt counts y up, so the two number rows from
 * opposite ends. The last test keeps one scene renderer working across a resize of its target.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace mj;
using namespace mj::testing;

namespace {

void Fill(SDL_Renderer* r, SDL_Rect rect, Rgba8 c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
}

TEST(RenderOffscreen, PixelsCountRowsFromTheBottom) {
    OffscreenTarget target(8, 4);
    ASSERT_NE(target.Renderer(), nullptr);
    Fill(target.Renderer(), {0, 0, 8, 4}, BLACK);
    Fill(target.Renderer(), {0, 3, 1, 1}, {10, 20, 30, 255});  // SDL's bottom-left pixel
    // SDL's row 3 of 4 is row 0 here, and 10, 20, 30, 255 pack into 0a 14 1e ff with red in the
    // top byte.
    EXPECT_EQ(target.PixelAt(0, 0), 0x0a141eFFu);
    EXPECT_EQ(target.PixelAt(0, 3), 0x000000FFu);
    EXPECT_EQ(target.PixelAt(8, 0), 0u) << "outside";
}

TEST(RenderOffscreen, SavesAPngOfItsSize) {
    RenderTempDir dir;
    std::string path = dir.Write("shot.png", "");
    OffscreenTarget target(12, 6);
    Fill(target.Renderer(), {0, 0, 12, 6}, RED);
    ASSERT_TRUE(target.SavePng(path));
    SurfacePtr back(IMG_Load(path.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 12);
    EXPECT_EQ(back->h, 6);
}

TEST(RenderOffscreen, ResizedTargetKeepsDrawingThroughTheSceneRenderer) {
    Screen screen;
    Camera camera(screen);
    camera.orthographicSize = 1;
    OffscreenTarget target(20, 10);
    SceneRenderer renderer(target.Renderer(), camera, 20, 10, MJ_FONT_FILE);
    RenderQueue queue;
    DrawQuad q;
    q.size = {0.5f, 0.5f};
    q.color = {0, 1, 0, 1};
    queue.Add(q);
    renderer.Render(queue);

    // The renderer holds no SDL_Renderer while the target resizes, then takes the target's current
    // one together with the new size.
    renderer.SetRenderer(nullptr);
    target.Resize(40, 20);
    renderer.SetRenderer(target.Renderer());
    renderer.SetOutputSize(40, 20);
    renderer.Render(queue);
    EXPECT_EQ(target.Width(), 40);
    EXPECT_TRUE(Near(Unpack(target.PixelAt(20, 10)), GREEN));
    EXPECT_TRUE(Near(Unpack(target.PixelAt(20, 16)), BLACK)) << "a quarter unit is 5 px at the new size";
}

}  // namespace
