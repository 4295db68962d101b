/*
 * Checks the astronaut artwork against what the scenes and the sprite loader need. Parameterized
 * cases, built by crossing animal names with head and hand pieces and by adding an outline to each
 * suit piece, load a sprite through the library and compare its world size with a range. The plain
 * tests compare canvases between sprites that must line up, or read the SVG sources as text to
 * look at tags, gradients and colours. The animal and suit tables feed both the size cases and the
 * canvas comparisons, so a row added there widens both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/SpriteLibrary.h"
#include "param_name.h"
#include "shell/AstronautType.h"

using namespace mj;

namespace {

SpriteLibrary Library() {
    return SpriteLibrary(std::string(MJ_ASSETS_DIR) + "/sprites");
}

// A sprite the scenes take from the astronaut library, with the size range (world units) that
// still reads as that piece next to a 2.6-unit head.
struct AstronautSprite {
    std::string name;
    float minWidth, maxWidth, minHeight, maxHeight;
};

// GoogleTest finds this by argument-dependent lookup and prints the sprite's name for a parameter
// instead of its raw bytes.
void PrintTo(const AstronautSprite& c, std::ostream* os) {
    *os << c.name;
}

// The names are endings: AnimalSprites puts an animal's name and an underscore in front, so one
// row stands for that piece of every animal.
const AstronautSprite ANIMAL_PIECES[] = {
    {"HeadFront", 2.0f, 2.7f, 2.0f, 2.7f},
    {"HeadSide", 2.0f, 2.7f, 2.0f, 2.7f},
    {"HandLeft", 0.6f, 1.2f, 0.6f, 1.2f},
    {"HandRight", 0.6f, 1.2f, 0.6f, 1.2f},
};

std::vector<AstronautSprite> AnimalSprites() {
    std::vector<AstronautSprite> cases;
    // The counter is cast straight to the enum, so the types must run from 0 without gaps. With 3
    // types and the 4 pieces above this would give 12 cases.
    for (int i = 0; i < ASTRONAUT_TYPE_COUNT; ++i)
        for (const AstronautSprite& piece : ANIMAL_PIECES) {
            AstronautSprite c = piece;
            c.name = AstronautTypeName(AstronautType(i)) + "_" + piece.name;
            cases.push_back(c);
        }
    return cases;
}

// The dressing room's eight pieces come with a dashed outline each; the standing figure's parts
// have none.
const AstronautSprite SUIT_PIECES[] = {
    {"Suit_Scaphander", 2.0f, 2.8f, 2.2f, 3.0f}, {"Suit_Helm", 2.3f, 2.8f, 2.3f, 2.8f},
    {"Suit_Monitor", 0.8f, 1.4f, 0.6f, 1.2f},    {"Suit_Backpack", 2.0f, 3.0f, 1.0f, 2.0f},
    {"Suit_LeftFinger", 0.8f, 1.3f, 0.8f, 1.3f}, {"Suit_RightFinger", 0.8f, 1.3f, 0.8f, 1.3f},
    {"Suit_LeftFoot", 0.8f, 1.2f, 0.7f, 1.1f},   {"Suit_RightFoot", 0.8f, 1.2f, 0.7f, 1.1f},
};

const AstronautSprite FIGURE_PARTS[] = {
    {"Astronaut_Undersuit", 1.8f, 2.6f, 2.4f, 3.2f}, {"Suit_Body", 1.2f, 1.8f, 1.4f, 2.0f},
    {"Suit_BodySide", 1.0f, 1.6f, 1.4f, 2.0f},       {"Suit_UpperArm", 0.4f, 0.8f, 0.8f, 1.3f},
    {"Suit_LowerArm", 0.4f, 0.8f, 0.8f, 1.3f},       {"Suit_UpperLeg", 0.4f, 0.9f, 0.9f, 1.4f},
    {"Suit_LowerLeg", 0.6f, 1.1f, 0.9f, 1.5f},       {"Suit_LowerLegSide", 0.6f, 1.2f, 0.9f, 1.5f},
};

// Gives 24 cases: 8 pieces, their 8 outlines and 8 figure parts. The parts are added after the
// loop because they have no outline to derive.
std::vector<AstronautSprite> SharedSprites() {
    std::vector<AstronautSprite> cases(std::begin(SUIT_PIECES), std::end(SUIT_PIECES));
    for (const AstronautSprite& piece : SUIT_PIECES) {
        // The copy keeps the piece's size range, so an outline is held to the same limits as the
        // piece it surrounds.
        AstronautSprite outline = piece;
        outline.name += "_Outline";
        cases.push_back(outline);
    }
    cases.insert(cases.end(), std::begin(FIGURE_PARTS), std::end(FIGURE_PARTS));
    return cases;
}

class AstronautSprites : public ::testing::TestWithParam<AstronautSprite> {};

TEST_P(AstronautSprites, ExistAtTheirDrawnSize) {
    const AstronautSprite& c = GetParam();
    // The library is a temporary that is gone after this statement, so the reference itself has to
    // keep the sprite alive for the checks below.
    SpriteRef sprite = Library().Get(c.name);
    ASSERT_TRUE(sprite) << c.name << " is missing from assets/sprites";
    EXPECT_GE(sprite->width, c.minWidth);
    EXPECT_LE(sprite->width, c.maxWidth);
    EXPECT_GE(sprite->height, c.minHeight);
    EXPECT_LE(sprite->height, c.maxHeight);
    // A hundred pixels make one unit, so a width of 2.6 is 260 pixels and passes, while 2.604 is
    // 260.4 and misses the nearest whole number by 0.4. The tolerance is there for float rounding.
    EXPECT_NEAR(sprite->width * 100, std::round(sprite->width * 100), 1e-3) << "not whole pixels";
    EXPECT_NEAR(sprite->height * 100, std::round(sprite->height * 100), 1e-3) << "not whole pixels";
}

INSTANTIATE_TEST_SUITE_P(Animals, AstronautSprites, ::testing::ValuesIn(AnimalSprites()),
                         mj::testing::PrintedName());
INSTANTIATE_TEST_SUITE_P(Suit, AstronautSprites, ::testing::ValuesIn(SharedSprites()),
                         mj::testing::PrintedName());

// A rig holds one child per animal at the same place, so every animal's piece must share one
// canvas: a head drawn larger would sit off its neck.
TEST(AstronautLibrary, EveryAnimalsPieceSharesOneCanvas) {
    SpriteLibrary library = Library();
    for (const AstronautSprite& piece : ANIMAL_PIECES) {
        // Type 0 is the yardstick and the inner loop starts at 1. Sizes that all equal the first
        // one also equal each other, so no further pairs need comparing.
        SpriteRef first = library.Get(AstronautTypeName(AstronautType(0)) + "_" + piece.name);
        ASSERT_TRUE(first) << piece.name;
        for (int i = 1; i < ASTRONAUT_TYPE_COUNT; ++i) {
            std::string name = AstronautTypeName(AstronautType(i)) + "_" + piece.name;
            SpriteRef sprite = library.Get(name);
            ASSERT_TRUE(sprite) << name;
            EXPECT_EQ(sprite->width, first->width) << name;
            EXPECT_EQ(sprite->height, first->height) << name;
        }
    }
}

// A piece settles at its outline's position, so the two must be drawn on the same canvas.
TEST(AstronautLibrary, EveryOutlineMatchesItsPiece) {
    SpriteLibrary library = Library();
    for (const AstronautSprite& piece : SUIT_PIECES) {
        SpriteRef sprite = library.Get(piece.name);
        SpriteRef outline = library.Get(piece.name + "_Outline");
        // Both must be there before either is dereferenced. The message gives the piece's name
        // whichever of the two is absent.
        ASSERT_TRUE(sprite && outline) << piece.name;
        EXPECT_EQ(sprite->width, outline->width) << piece.name;
        EXPECT_EQ(sprite->height, outline->height) << piece.name;
    }
}

std::vector<std::filesystem::path> AstronautFiles() {
    std::vector<std::filesystem::path> files;
    // A missing directory makes the iterator throw, so it shows up as a failed test and not as an
    // empty list. The extension is compared exactly, in lower case.
    for (auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(MJ_ASSETS_DIR) + "/sprites/astronauts"))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes failures come in the same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that can not be opened yields empty text, which then fails the check for exactly one root
// tag.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each tag's text from its '<' to the next '>'.
std::vector<std::string> Tags(const std::string& text, const std::string& opening) {
    std::vector<std::string> tags;
    // An opening at 10 with its '>' at 30 gives the 20 characters from 10 on, without the '>'. If
    // no '>' follows, the length is huge and substr cuts it at the end of the text.
    for (size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1))
        tags.push_back(text.substr(at, text.find('>', at) - at));
    return tags;
}

// The sprite loader's small renderer draws these wrongly or not at all.
TEST(AstronautLibrary, UsesOnlyWhatTheSpriteLoaderDraws) {
    std::vector<std::filesystem::path> files = AstronautFiles();
    // Without this, an empty folder would pass, as the loop would have nothing to check.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::string text = ReadText(file);
        // The openings have no closing bracket, so a tag is found with or without attributes, and
        // longer names that begin the same way are caught too.
        for (const char* tag : {"<clipPath", "<mask", "<use", "<text", "<filter", "<image"})
            EXPECT_EQ(text.find(tag), std::string::npos) << file << " has " << tag;
        // The units must be written out in each gradient's own tag, because SVG's default is the
        // bounding box of the shape.
        for (const char* kind : {"<linearGradient", "<radialGradient"})
            for (const std::string& tag : Tags(text, kind))
                EXPECT_NE(tag.find("gradientUnits=\"userSpaceOnUse\""), std::string::npos)
                    << file << ": " << tag;
        std::vector<std::string> roots = Tags(text, "<svg");
        // Stops here unless there is exactly one, since the next line indexes it.
        ASSERT_EQ(roots.size(), 1u) << file;
        EXPECT_NE(roots[0].find("viewBox=\"0 0 "), std::string::npos) << file;
    }
}

// The scenes tint the suit by multiplying its colours, so anything but white and light grey would
// turn muddy under the player colour.
TEST(AstronautLibrary, SuitIsDrawnInWhiteAndLightGreys) {
    for (const auto& file : AstronautFiles()) {
        std::string stem = file.stem().string();
        // The ending is 8 characters long. The size test comes first because the subtraction is
        // unsigned: a shorter stem would wrap round and make compare throw.
        bool outline = stem.size() > 8 && stem.compare(stem.size() - 8, 8, "_Outline") == 0;
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test.
        if (stem.rfind("Suit_", 0) != 0 || outline) continue;
        std::string text = ReadText(file);
        for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
            std::string hex = text.substr(at + 1, 6);
            // A '#' can also open a reference such as url(#shade), whose next six characters are
            // not all hex digits, so it is passed over.
            if (hex.size() < 6 || !std::all_of(hex.begin(), hex.end(), ::isxdigit)) continue;
            int r = std::stoi(hex.substr(0, 2), nullptr, 16), g = std::stoi(hex.substr(2, 2), nullptr, 16),
                b = std::stoi(hex.substr(4, 2), nullptr, 16);
            // Channels may lie at most 48 apart and none may be below 144. #C8D0E0 passes with a
            // spread of 24 and a minimum of 200; #90C0C8 fails with a spread of 56.
            EXPECT_LE(std::max({r, g, b}) - std::min({r, g, b}), 0x30) << file << " #" << hex;
            EXPECT_GE(std::min({r, g, b}), 0x90) << file << " #" << hex;
        }
    }
}

}  // namespace
