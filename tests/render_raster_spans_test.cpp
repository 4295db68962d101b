#include <gtest/gtest.h>

#include <vector>

#include "render/RasterSpans.h"
#include "render/SdlHandles.h"
#include "render_fixture.h"

using namespace mj;
using namespace mj::testing;

namespace {

// A surface whose row y is opaque over [solid[y].first, solid[y].second), half see-through one
// pixel either side of that, and empty elsewhere.
SurfacePtr Rows(int width, const std::vector<std::pair<int, int>>& solid) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, int(solid.size()), 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        auto [from, to] = solid[size_t(y)];
        for (int x = 0; x < width; ++x) {
            uint8_t alpha = x >= from && x < to ? 255 : (from < to && (x == from - 1 || x == to)) ? 128 : 0;
            row[x] = SDL_MapRGBA(s->format, 200, 100, 50, alpha);
        }
    }
    return s;
}

TEST(RasterSpans, BandsHoldEveryPixelThatShowsAndOnlySolidOnesInTheirMiddle) {
    const int B = RasterSpans::BAND_ROWS, S = RasterSpans::MIN_SOLID, W = 4 * S;
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < B; ++y) rows.emplace_back(0, 0);                       // empty
    for (int y = 0; y < B; ++y) rows.emplace_back(S - y, 2 * S + y);           // a slope widening
    for (int y = 0; y < 2 * B; ++y) rows.emplace_back(10, W - 10);             // alike: one band
    for (int y = 0; y < B; ++y) rows.emplace_back(y % 2 ? S : 10, 2 * S - 1);  // solid too short
    SurfacePtr s = Rows(W, rows);
    RasterSpans spans;
    spans.AddRows(*s, W, B);  // added in two goes, as bands of a raster are
    SDL_Surface below = *s;
    below.pixels = static_cast<uint8_t*>(s->pixels) + size_t(B) * s->pitch;
    below.h = s->h - B;
    spans.AddRows(below, W, below.h);

    using Band = RasterSpans::Band;
    std::vector<Band> expected = {
        {0, B, 0, 0, 0, 0},
        {B, B, S - B, 2 * S + B, S, 2 * S},
        {2 * B, 2 * B, 9, W - 9, 10, W - 10},
        {4 * B, B, 9, 2 * S, 0, 0},
    };
    EXPECT_EQ(spans.Bands(), expected);
}

class RenderInBands : public SizedRenderFixture<800, 400> {};

// A hill over the whole width: sky above it, a solid middle, a soft see-through rim. Drawn in
// bands it must look as drawn whole, and its empty rows are not copied at all.
TEST_F(RenderInBands, ABigHillLooksAsDrawnWholeAndItsEmptyRowsAreLeftOut) {
    Sprite hill{"hill",
                dir.Write("hill.svg", Svg(800, 400,
                                          "<rect y='200' width='800' height='200' fill='#0a0'/>"
                                          "<ellipse cx='400' cy='200' rx='390' ry='80' fill='#0a0'/>"
                                          "<rect x='0' y='390' width='800' height='10' fill='#00f' "
                                          "fill-opacity='0.5'/>")),
                16, 8};
    queue.Add(Filled({0, 0}, {16, 8}, {1, 0, 0, 1}));
    DrawQuad q = Filled({0, 0}, {16, 8}, Color::White(), 1);
    q.sprite = &hill;
    queue.Add(q);
    Draw();
    EXPECT_GT(renderer.LastCounts().bandCopies, 0);
    EXPECT_TRUE(Near(At(400, 390), RED)) << "sky above the hill";
    EXPECT_TRUE(Near(At(400, 270), {0, 170, 0, 255})) << "the hill's top: " << Describe(At(400, 270));
    EXPECT_TRUE(Near(At(5, 150), {0, 170, 0, 255})) << "solid at the edge: " << Describe(At(5, 150));
    EXPECT_TRUE(Near(At(400, 5), {0, 85, 128, 255}, 10)) << "the see-through strip: " << Describe(At(400, 5));
    // No empty row of the picture darkens or clears what is under it.
    EXPECT_EQ(CountPixels(0, 290, 800, 400, [](Rgba8 c) { return Near(c, RED); }), 800 * 110);
}

}  // namespace
