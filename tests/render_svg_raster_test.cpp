#include <gtest/gtest.h>

#include "content/ImageSize.h"
#include "param_name.h"
#include "render/SvgRaster.h"

using namespace mj;

namespace {

struct RasterCase {
    const char* label;
    const char* text;
    int width, height;  // the box asked for
    int expectedWidth, expectedHeight;
};

void PrintTo(const RasterCase& c, std::ostream* os) {
    *os << c.label;
}

class SvgRaster : public ::testing::TestWithParam<RasterCase> {};

// A picture is drawn in its own shape inside the box; one whose size SDL_image reads otherwise than
// we do (here a 0.001 x 1 strip where we read the 90 x 90 view) must not grow past the box, or a
// broken file could take gigabytes.
TEST_P(SvgRaster, FitsThePictureInTheBoxAskedFor) {
    const RasterCase& c = GetParam();
    SurfacePtr surface = RasteriseSvg(c.text, c.width, c.height);
    ASSERT_TRUE(surface);
    EXPECT_LE(surface->w, c.width + 1);
    EXPECT_LE(surface->h, c.height + 1);
    if (c.expectedWidth > 0) {
        EXPECT_EQ(surface->w, c.expectedWidth);
        EXPECT_EQ(surface->h, c.expectedHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, SvgRaster,
    ::testing::Values(
        RasterCase{"WideInASquare",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='200' "
                   "height='100'/></svg>",
                   100, 100, 100, 50},
        RasterCase{"RowToSpare",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='200' "
                   "height='100'/></svg>",
                   100, 51, 100, 50},
        RasterCase{"SizeReadApart",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='0.001zz' height='1zz' viewBox='0 0 90 "
                   "90'><rect width='90' height='90'/></svg>",
                   96, 96, 0, 0}),
    mj::testing::PrintedName());

TEST(SvgRasterSizes, TheReadApartCaseIsSizedFromItsView) {
    std::optional<Vec2> size = SvgPixelSize(
        "<svg xmlns='http://www.w3.org/2000/svg' width='0.001zz' height='1zz' viewBox='0 0 90 90'>");
    ASSERT_TRUE(size);
    EXPECT_FLOAT_EQ(size->x, 90);
}

}  // namespace
