#include <algorithm>
#include <string>
#include <vector>

#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "game_fixture.h"
#include "physics/Collider.h"

using namespace mj;

namespace {

const char* const ROOM = "States/DressingRoom/";
const char* const PIECES[] = {"Scaphander", "Helm",        "Monitor",  "Backpack",
                              "LeftFinger", "RightFinger", "LeftFoot", "RightFoot"};
constexpr float FINGER = 1.8f - 1e-4f;
// Where a piece may wait: inside the 4:3 view every screen shows, below the progress bar and the
// home button and clear of the screen's edges.
constexpr Rect HOME_AREA{-9.4f, -7.0f, 18.8f, 12.2f};

// Meeting edges do not count; crossing ones do.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float EDGE = 1e-3f;
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > EDGE &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > EDGE;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " .. " + std::to_string(r.xMax()) + ", " +
           std::to_string(r.yMax()) + "]";
}

class DressingContent : public mj::testing::GameFixture {
  protected:
    void SetUp() override { Start(); }
    Node& Piece(const std::string& name) { return Find(ROOM + std::string("Clothes/") + name); }
    Node& Outline(const std::string& name) { return Find(ROOM + std::string("Contour/") + name); }
    static Rect Bounds(const Node& n) { return n.GetComponent<Collider>()->WorldBounds(); }
};

TEST_F(DressingContent, PiecesWaitInsideTheViewAndAreBigEnoughForAFinger) {
    for (const char* name : PIECES) {
        Node& piece = Piece(name);
        ASSERT_NE(piece.GetComponent<Collider>(), nullptr) << name;
        Rect box = Bounds(piece);
        EXPECT_GE(std::min(box.w, box.h), FINGER) << name << " is too small for a finger";
        EXPECT_TRUE(Inside(box, HOME_AREA)) << name << " " << Describe(box);
        Rect drawn = piece.GetComponent<SpriteRenderer>()->WorldBounds();
        EXPECT_TRUE(Inside(drawn, HOME_AREA)) << name << " drawn at " << Describe(drawn);
    }
}

// A piece at home over any outline would settle as soon as it is touched, or on another's place.
TEST_F(DressingContent, NoPieceLiesOverAnOutlineOrAnotherPiece) {
    for (const char* name : PIECES) {
        Rect home = Bounds(Piece(name));
        for (const char* other : PIECES) {
            ASSERT_NE(Outline(other).GetComponent<Collider>(), nullptr) << other;
            EXPECT_FALSE(Overlap(home, Bounds(Outline(other))))
                << name << " lies over the outline of " << other;
            if (std::string(other) != name) {
                EXPECT_FALSE(Overlap(home, Bounds(Piece(other)))) << name << " lies over " << other;
            }
        }
    }
}

// Outlines are never touched: a press over one finds the piece under the finger instead.
TEST_F(DressingContent, OutlinesAreOutOfTheTouchesWay) {
    for (const char* name : PIECES) EXPECT_EQ(Outline(name).layer, 2) << name;
}

}  // namespace
