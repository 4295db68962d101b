/*
 * Checks how sprite files get their size, first from SVG text alone and then through a
 * SpriteLibrary that scans a temporary folder. SvgPixelSize returns a pixel size or nothing; the
 * library turns pixels into world units at 100 to the unit and files each sprite under its bare
 * name. Faults show up when the library is constructed, as a ContentError naming the file, so the
 * error tests never get as far as asking for a sprite.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "content/ImageSize.h"
#include "content/LoadContext.h"
#include "content/SpriteLibrary.h"
#include "content_temp_assets.h"
#include "param_name.h"

using namespace mj;

namespace {

struct SvgCase {
    const char* label;
    const char* text;
    float width, height;
};

void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.label;
}

class SvgSize : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSize, ReadsTheRootTag) {
    auto size = SvgPixelSize(GetParam().text);
    // Stops the test here, since the lines below read through the optional.
    ASSERT_TRUE(size.has_value());
    EXPECT_FLOAT_EQ(size->x, GetParam().width);
    EXPECT_FLOAT_EQ(size->y, GetParam().height);
}

// Width and height win when they are usable; otherwise the last two viewBox numbers give the size.
// A single given side is completed from the viewBox shape: 200 wide with a 100 by 50 box gives 200
// * 50 / 100 = 100 high. Percentages count as not given, and an svg tag inside a comment is passed
// over.
INSTANTIATE_TEST_SUITE_P(
    Content, SvgSize,
    ::testing::Values(
        SvgCase{"Unitless", R"(<svg width="120" height="80"/>)", 120, 80},
        SvgCase{"Pixels", R"(<svg xmlns="http://www.w3.org/2000/svg" width="150.5px" height='75px'></svg>)",
                150.5f, 75},
        SvgCase{"SpacesAroundEquals", "<svg\n  width = \"64\"\theight=\"32\" >", 64, 32},
        SvgCase{"ViewBoxOnly", R"(<svg viewBox="0 0 300 200"><rect width="5" height="5"/></svg>)", 300, 200},
        SvgCase{"ViewBoxWithCommas", R"(<svg viewBox="10,10,40,20">)", 40, 20},
        SvgCase{"PercentFallsBackToViewBox", R"(<svg width="100%" height="100%" viewBox="0 0 90 60">)", 90,
                60},
        SvgCase{"OneSideKeepsViewBoxAspect", R"(<svg width="200" viewBox="0 0 100 50">)", 200, 100},
        SvgCase{"StrokeWidthIsNotWidth", R"(<svg stroke-width="3" viewBox="0 0 40 30">)", 40, 30},
        SvgCase{"PrologAndCommentBeforeRoot",
                "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n<svg width=\"12\" "
                "height=\"34\">",
                12, 34}),
    mj::testing::PrintedName());

// An em length has no fixed pixel size, and "svgx" is a different tag that merely begins the same
// way. The last text is given with its length of 47 bytes, because a plain literal would end at
// the embedded NUL.
TEST(ContentSvgSize, GivesNothingWithoutAUsableSize) {
    EXPECT_FALSE(SvgPixelSize(R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)"));
    EXPECT_FALSE(SvgPixelSize(R"(<svg width="10em" height="2em">)"));
    EXPECT_FALSE(SvgPixelSize(R"(<svgx width="10" height="10">)"));
    EXPECT_FALSE(SvgPixelSize("not svg at all"));
    // SDL_image stops reading at a NUL, so the picture it would draw is not the one sized.
    EXPECT_FALSE(SvgPixelSize(std::string("<svg width=\"1\0\" height=\"2\" viewBox=\"0 0 30 10\">", 47)));
}

// Builds just the start of a PNG, 29 bytes with no pixel data or checksum, which is enough because
// the size stands in the header.
std::string PngHeader(uint32_t width, uint32_t height) {
    // The length 16 is spelled out because the literal contains NUL bytes: 8 of signature, 4 of
    // chunk length and 4 of chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first, so 300 becomes 00 00 01 2C.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    // The remaining five header fields of one byte each, all zero.
    return bytes + std::string(5, '\0');
}

TEST(ContentSpriteLibrary, ScansSubfoldersAndSizesInWorldUnits) {
    mj::testing::TempAssets assets;
    assets.Svg("Moon.svg", 250, 100);
    assets.Svg("ships/parts/Flame.svg", 40, 80);
    assets.Write("sprites/ui/Button.png", PngHeader(300, 120));
    assets.Write("sprites/notes.txt", "not a sprite");

    SpriteLibrary library(assets.PathOf("sprites"));
    // Names carry neither folder nor extension and come back sorted, whatever folder they lie in.
    // The text file is skipped without an error.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Button", "Flame", "Moon"}));

    auto moon = library.Get("Moon");
    ASSERT_TRUE(moon);
    EXPECT_FLOAT_EQ(moon->width, 2.5f);
    EXPECT_FLOAT_EQ(moon->height, 1.0f);
    EXPECT_EQ(moon->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(library.Get("Flame")->path, assets.PathOf("sprites/ships/parts/Flame.svg"));
    EXPECT_FLOAT_EQ(library.Get("Button")->width, 3.0f);
    EXPECT_FLOAT_EQ(library.Get("Button")->height, 1.2f);
    // An unknown name gives null here; it is the scene loader that makes an error of it.
    EXPECT_EQ(library.Get("Sun"), nullptr);
}

// Folder and extension are not part of the name, so these two files both claim "Star". The message
// must name both, or the clash would be hard to track down.
TEST(ContentSpriteLibrary, DuplicateNameNamesBothFiles) {
    mj::testing::TempAssets assets;
    assets.Svg("a/Star.svg", 10, 10);
    assets.Write("sprites/b/Star.png", PngHeader(10, 10));
    try {
        SpriteLibrary library(assets.PathOf("sprites"));
        FAIL() << "duplicate accepted";
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("a/Star.svg"), std::string::npos) << message;
        EXPECT_NE(message.find("b/Star.png"), std::string::npos) << message;
    }
}

struct DamagedSprite {
    const char* label;
    const char* file;
    // A std::string and not a C string, since the PNG headers contain NUL bytes.
    std::string bytes;
    const char* expected;  // follows "<path>: " in the message
};

void PrintTo(const DamagedSprite& c, std::ostream* os) {
    *os << c.label;
}

class ContentSpriteErrors : public ::testing::TestWithParam<DamagedSprite> {};

TEST_P(ContentSpriteErrors, NameTheFile) {
    mj::testing::TempAssets assets;
    assets.Write(std::string("sprites/") + GetParam().file, GetParam().bytes);
    try {
        SpriteLibrary library(assets.PathOf("sprites"));
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // Compares the whole message, so each expected text must match exactly after the path.
        EXPECT_EQ(std::string(e.what()),
                  assets.PathOf("sprites/") + GetParam().file + ": " + GetParam().expected);
    }
}

// Also the answer for sizes that are infinite or not a number, which count as no size at all.
const char* const UNSIZED = "the <svg> tag has no usable width/height or viewBox";

// 1e39 is beyond the float range and so becomes infinite. HugeAspect stays finite: 10 * 1 / 1e-30
// is about 1e31, which fails on the side limit instead and is printed as the nearest float. One
// side over 8192 is enough to be refused. NotAPng shows that the content is checked, not only the
// extension.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentSpriteErrors,
    ::testing::Values(
        DamagedSprite{"Unsized", "Blob.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle r=\"4\"/></svg>", UNSIZED},
        DamagedSprite{"Huge", "Huge.svg", R"(<svg width="100000" height="100000"/>)",
                      "100000x100000 px is larger than 8192 px on a side"},
        DamagedSprite{"OneSideTooLong", "Long.svg", R"(<svg viewBox="0 0 30000 10"/>)",
                      "30000x10 px is larger than 8192 px on a side"},
        DamagedSprite{"InfiniteWidth", "Inf.svg", R"(<svg width="inf" height="10"/>)", UNSIZED},
        DamagedSprite{"NotANumberHeight", "Nan.svg", R"(<svg width="10" height="nan"/>)", UNSIZED},
        DamagedSprite{"InfiniteViewBox", "Box.svg", R"(<svg viewBox="0 0 1e39 10"/>)", UNSIZED},
        // One side given, and a viewBox whose shape no float holds.
        DamagedSprite{"InfiniteAspect", "Aspect.svg", R"(<svg width="10" viewBox="0 0 1e-38 3e38"/>)",
                      UNSIZED},
        DamagedSprite{"HugeAspect", "Tall.svg", R"(<svg width="10" viewBox="0 0 1e-30 1"/>)",
                      "10x9999999848243207295109594873856 px is larger than 8192 px on a side"},
        DamagedSprite{"HugePng", "Wide.png", PngHeader(9000, 10),
                      "9000x10 px is larger than 8192 px on a side"},
        DamagedSprite{"NotAPng", "Bad.png", "GIF89a", "not a readable PNG"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// The limit is inclusive: 8192 px is accepted and makes 81.92 units.
TEST(ContentSpriteLibrary, TheLargestAllowedSideLoads) {
    mj::testing::TempAssets assets;
    assets.Svg("Big.svg", SpriteLibrary::MAX_SIDE_PIXELS, 1);
    EXPECT_FLOAT_EQ(SpriteLibrary(assets.PathOf("sprites")).Get("Big")->width, 81.92f);
}

}  // namespace
