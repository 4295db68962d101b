/*
 * Measures whether the suit sprites still read well once they are tinted in a player colour.
 * Sprites are drawn to pixels and reduced to a mean colour and shares of shade and white; the mean
 * goes through the tint and into CIELAB, and CIEDE2000 gives its distance from the undersuit. The
 * colour formulas are first checked against known values, because the contrast results mean
 * nothing if they are off. The sprites come from the real assets folder, so redrawing one or
 * changing a player colour can fail these tests.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "content/FileText.h"
#include "content/SpriteLibrary.h"
#include "param_name.h"
#include "render/SdlHandles.h"
#include "shell/PlayerController.h"

using namespace mj;

namespace {

// ---- colour science: sRGB (D65) to CIELAB, and the CIEDE2000 difference ----

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

struct Lab {
    double l = 0, a = 0, b = 0;
};

// Undoes the sRGB curve, giving light from 0 to 1. The darkest channels, up to 10 of 255, lie on
// the curve's straight part.
double Linear(double channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Goes through XYZ, scaled by the D65 white point. White gives 1 for all three ratios, hence l =
// 100 and a = b = 0.
Lab ToLab(Rgb c) {
    double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    // Below EDGE cubed, about 0.0089, a straight line replaces the cube root, whose slope grows
    // without bound near 0. The two meet at the edge: 2/29 + 4/29 = 6/29.
    constexpr double EDGE = 6.0 / 29.0;
    auto f = [&](double t) {
        return t > EDGE * EDGE * EDGE ? std::cbrt(t) : t / (3 * EDGE * EDGE) + 4.0 / 29.0;
    };
    double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Hue angle in degrees, 0..360; a grey has none and counts as 0.
double Hue(double a, double b) {
    if (a == 0 && b == 0) return 0;
    // atan2 gives -180 to 180, so -90 becomes 270.
    double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
    return h < 0 ? h + 360 : h;
}

double DeltaE2000(Lab one, Lab two) {
    auto pow7 = [](double v) { return std::pow(v, 7); };
    double cMean = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2;
    // Stretches the a axis for weak colours: g nears 0.5 for greys, is about 0.15 at a mean chroma
    // of 25 and fades to 0 for strong colours.
    double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
    double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, two.b);
    double h1 = Hue(a1, one.b), h2 = Hue(a2, two.b);

    double dL = two.l - one.l;
    double dC = c2 - c1;
    double dh = 0;
    // A product of 0 means at least one colour is grey and has no hue to differ by. Otherwise the
    // short way round the circle is taken: from 350 to 10 is 20 degrees, not -340.
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

    double lMean = (one.l + two.l) / 2;
    double cMeanPrime = (c1 + c2) / 2;
    // The plain sum is right when one colour is grey, as its hue counts as 0 and the other's is
    // left. For two real hues it is replaced by the middle of the shorter arc: 20 and 300 give
    // (320 + 360) / 2 = 340, while 350 and 10 give 0.
    double hMean = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else if (h1 + h2 < 360)
            hMean = (h1 + h2 + 360) / 2;
        else
            hMean = (h1 + h2 - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
               0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    // Matters only around blue: it peaks at 30 degrees for a mean hue of 275 and dies away quickly
    // on both sides. Through rT it ties the chroma and hue differences together.
    double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    double rC = 2 * std::sqrt(pow7(cMeanPrime) / (pow7(cMeanPrime) + pow7(25)));
    // Lightness steps weigh most near l = 50, where sL is 1; near white it rises to about 1.75 and
    // the same step counts for less.
    double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    double sC = 1 + 0.045 * cMeanPrime;
    double sH = 1 + 0.015 * cMeanPrime * t;
    double rT = -std::sin(Radians(2 * rotation)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data: a blue pair, a large difference, a
// green pair, and a grey pair whose mean hue wraps past 360 degrees.
struct ReferencePair {
    Lab one, two;
    double deltaE;
};

constexpr ReferencePair SHARMA[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
};

// The difference must not depend on the order of the colours, and swapping them runs the hue
// wrapping with the opposite sign. The tolerance matches the four decimals of the data.
TEST(SuitColourScience, DeltaE2000MatchesPublishedPairsBothWays) {
    for (const ReferencePair& p : SHARMA) {
        SCOPED_TRACE(p.deltaE);
        EXPECT_NEAR(DeltaE2000(p.one, p.two), p.deltaE, 1e-4);
        EXPECT_NEAR(DeltaE2000(p.two, p.one), p.deltaE, 1e-4);
    }
}

TEST(SuitColourScience, LabOfKnownSrgbColours) {
    struct Known {
        Rgb rgb;
        Lab lab;
    };
    const Known known[] = {
        {{255, 255, 255}, {100.0, 0.0, 0.0}},
        {{255, 0, 0}, {53.24, 80.09, 67.20}},
        {{0, 0, 255}, {32.30, 79.19, -107.86}},
    };
    for (const Known& k : known) {
        Lab lab = ToLab(k.rgb);
        SCOPED_TRACE(std::to_string(k.rgb.r) + "," + std::to_string(k.rgb.g) + "," + std::to_string(k.rgb.b));
        EXPECT_NEAR(lab.l, k.lab.l, 0.05);
        EXPECT_NEAR(lab.a, k.lab.a, 0.05);
        EXPECT_NEAR(lab.b, k.lab.b, 0.05);
    }
}

// ---- the sprites as the game rasterises them ----

std::string Describe(Rgb c) {
    std::ostringstream s;
    s << "rgb(" << std::lround(c.r) << "," << std::lround(c.g) << "," << std::lround(c.b) << ")";
    return s.str();
}

// With tint channels from 0 to 1 this can only darken: 200 under 0.5 gives 100. Alpha plays no
// part.
Rgb Tinted(Rgb c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b};
}

// What the eye takes from a sprite at a glance: the mean colour of its opaque pixels, and how much
// of it lies in the suit's shade tones (darker than its lit white, lighter than its outline) or in
// that plain white.
struct Raster {
    Rgb mean;
    int opaque = 0;
    double shaded = 0;  // share of the opaque pixels
    double white = 0;   // share of the opaque pixels in the plain lit white
};

// Nothing is returned if the sprite is missing, unreadable or cannot be drawn. A sprite that draws
// but has no opaque pixel gives a Raster with opaque at 0, and the glass test depends on telling
// the two apart.
std::optional<Raster> Rasterise(const std::string& name) {
    SpriteLibrary library(std::string(MJ_ASSETS_DIR) + "/sprites");
    SpriteRef sprite = library.Get(name);
    if (!sprite) return std::nullopt;
    std::optional<std::string> text = ReadFileText(sprite->path);
    if (!text) return std::nullopt;
    // SDL does not copy the memory, so text has to stay alive until the drawing is done.
    SDL_RWops* bytes = SDL_RWFromConstMem(text->data(), int(text->size()));
    // Turns world units back into pixels at 100 to the unit; a height of 0 lets SDL_image keep the
    // drawing's proportions.
    SurfacePtr drawn(IMG_LoadSizedSVG_RW(bytes, int(std::lround(sprite->width * 100)), 0));
    // Closed before the null check, so the early return does not leak it.
    SDL_RWclose(bytes);
    if (!drawn) return std::nullopt;
    // RGBA32 fixes the byte order as r, g, b, a on every platform, which the p[0] to p[3] reads
    // below count on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Raster raster;
    double r = 0, g = 0, b = 0;
    int shaded = 0, white = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than 4 * w.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + 4 * x;
            // Leaves out soft edges and see-through parts, whose stored colour is not what shows
            // on screen.
            if (p[3] < 250) continue;
            ++raster.opaque;
            r += p[0], g += p[1], b += p[2];
            int lightness = (p[0] + p[1] + p[2]) / 3;
            // Values from 241 to 249 usually count as neither shade nor white, so the two shares
            // need not add up to 1.
            shaded += lightness >= 190 && lightness <= 240 ? 1 : 0;
            white += p[0] >= 250 && p[1] >= 250 && p[2] >= 250 ? 1 : 0;
        }
    }
    // Avoids dividing by 0; mean and shares stay at 0.
    if (raster.opaque == 0) return raster;
    raster.mean = {r / raster.opaque, g / raster.opaque, b / raster.opaque};
    raster.shaded = double(shaded) / raster.opaque;
    raster.white = double(white) / raster.opaque;
    return raster;
}

// Below this the suit piece melts into the animal's clothes it is put on.
constexpr double LEAST_CONTRAST = 20;

struct SuitPiece {
    std::string sprite;
};

void PrintTo(const SuitPiece& p, std::ostream* os) {
    *os << p.sprite;
}

const SuitPiece DRESSING_PIECES[] = {
    {"Suit_Scaphander"}, {"Suit_Helm"},        {"Suit_Monitor"},  {"Suit_Backpack"},
    {"Suit_LeftFinger"}, {"Suit_RightFinger"}, {"Suit_LeftFoot"}, {"Suit_RightFoot"},
};

// These pieces are held to the shading test only, not to the contrast with the undersuit.
const SuitPiece FIGURE_PIECES[] = {
    {"Suit_Body"},     {"Suit_BodySide"}, {"Suit_UpperArm"},     {"Suit_LowerArm"},
    {"Suit_UpperLeg"}, {"Suit_LowerLeg"}, {"Suit_LowerLegSide"},
};

class DressingPieceOnUndersuit : public ::testing::TestWithParam<SuitPiece> {};

// Only the piece is tinted; the undersuit keeps its drawn colour. Each colour is checked with
// EXPECT, so one run lists every one that is too close.
TEST_P(DressingPieceOnUndersuit, StandsOutInEveryPlayerColour) {
    const std::string& name = GetParam().sprite;
    std::optional<Raster> undersuit = Rasterise("Astronaut_Undersuit");
    std::optional<Raster> piece = Rasterise(name);
    ASSERT_TRUE(undersuit && undersuit->opaque > 0) << "Astronaut_Undersuit does not rasterise";
    ASSERT_TRUE(piece && piece->opaque > 0) << name << " does not rasterise";
    Lab clothes = ToLab(undersuit->mean);
    PlayerController profile;
    for (size_t i = 0; i < profile.playerColors.size(); ++i) {
        Rgb tinted = Tinted(piece->mean, profile.playerColors[i]);
        double difference = DeltaE2000(ToLab(tinted), clothes);
        EXPECT_GE(difference, LEAST_CONTRAST)
            << name << " in player colour " << i << " looks " << Describe(tinted)
            << ", too close to the undersuit's " << Describe(undersuit->mean) << " (CIEDE2000 " << difference
            << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, DressingPieceOnUndersuit, ::testing::ValuesIn(DRESSING_PIECES),
                         mj::testing::PrintedName());

// A tint multiplies every pixel, so only grey tones drawn into the sprite keep its form: a piece
// drawn as one white fill shows as one flat patch of the player colour.
class TintedSuitPiece : public ::testing::TestWithParam<SuitPiece> {};

// A piece filled with plain white would have a white share of 1 and a shade share of 0, failing
// both limits below while passing the lightness one.
TEST_P(TintedSuitPiece, IsDrawnLightWithItsOwnShading) {
    const std::string& name = GetParam().sprite;
    std::optional<Raster> piece = Rasterise(name);
    ASSERT_TRUE(piece && piece->opaque > 0) << name << " does not rasterise";
    double lightness = (piece->mean.r + piece->mean.g + piece->mean.b) / 3;
    EXPECT_GE(lightness, 200) << name << " is " << Describe(piece->mean)
                              << ": too dark for a tint to stay bright";
    EXPECT_GE(piece->shaded, 0.12) << name << " has only " << piece->shaded * 100
                                   << " % of its pixels in shade tones";
    EXPECT_LE(piece->white, 0.58) << name << " is " << piece->white * 100 << " % one flat white";
}

INSTANTIATE_TEST_SUITE_P(Dressing, TintedSuitPiece, ::testing::ValuesIn(DRESSING_PIECES),
                         mj::testing::PrintedName());
INSTANTIATE_TEST_SUITE_P(Figure, TintedSuitPiece, ::testing::ValuesIn(FIGURE_PIECES),
                         mj::testing::PrintedName());

// The helm's glass is a child the code leaves untinted; it must stay see-through over the face.
TEST(SuitHelmGlass, IsSeeThroughOnTheHelmsCanvas) {
    SpriteLibrary library(std::string(MJ_ASSETS_DIR) + "/sprites");
    SpriteRef helm = library.Get("Suit_Helm");
    SpriteRef glass = library.Get("Suit_HelmGlass");
    ASSERT_TRUE(helm && glass);
    // Equal sizes let the glass lie over the helm without an offset or scale of its own.
    EXPECT_EQ(glass->width, helm->width);
    EXPECT_EQ(glass->height, helm->height);
    std::optional<Raster> raster = Rasterise("Suit_HelmGlass");
    ASSERT_TRUE(raster);
    // No pixel may reach alpha 250, the level from which Rasterise counts it as opaque.
    EXPECT_EQ(raster->opaque, 0) << "the glass hides the face behind it";
}

}  // namespace
