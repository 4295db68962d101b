#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "core/SpriteRenderer.h"
#include "game_fixture.h"
#include "physics/Collider.h"

using namespace mj;

namespace {

const char* const HANGAR = "States/EngineeringHangar/";
const char* const SHIPS[] = {"Ship1", "Ship2", "Ship3", "Ship4", "Ship5", "Ship6"};
const char* const PIPES[] = {"LeftPipe", "RightPipe"};
const std::set<std::string> PART_TYPES = {"Nose",      "BodyUp",      "BodyDown",    "Shuttle",
                                          "RightWing", "LeftWing",    "Window",      "Turbine",
                                          "Fuel",      "FirstWindow", "SecondWindow"};
constexpr float MIN_TOUCH = 1.2f - 1e-4f;  // float slack on exact 1.2 boxes; no target is smaller
constexpr float FINGER = 1.8f - 1e-4f;     // what a part or outline is padded to where there is room
// How near a padded box stopped short of the neighbour that kept it from growing.
constexpr float NEIGHBOUR_SLACK = 0.05f;
// Where a part may wait: inside the 4:3 view, clear of the screen edges and the progress bar.
constexpr Rect HOME_AREA{-9, -6.6f, 18, 11.2f};
// The home button's corner of the 4:3 view.
constexpr Rect HOME_BUTTON{-10.24f, 4.48f, 3.2f, 3.2f};

struct View {
    const char* name;
    Rect world;
};
const View VIEWS[] = {{"4:3", {-10.24f, -7.68f, 20.48f, 15.36f}}, {"16:9", {-15.4f, -8.66f, 30.8f, 17.32f}}};

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Meeting or crossing edges count; a shared edge alone is not an overlap.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float EDGE = 1e-3f;
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > EDGE &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > EDGE;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " .. " + std::to_string(r.xMax()) + ", " +
           std::to_string(r.yMax()) + "]";
}

// An SVG's drawing without its opening tag, which carries the declared size.
std::string SvgDrawing(const std::string& stem) {
    std::ifstream in(std::string(MJ_ASSETS_DIR) + "/sprites/hangar/" + stem + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    size_t open = s.find('>');
    return open == std::string::npos ? std::string() : s.substr(open + 1);
}

class HangarContent : public mj::testing::GameFixture {
  protected:
    void SetUp() override { Start(); }

    Node& Hangar(const std::string& path) { return Find(HANGAR + path); }
    static Rect Bounds(const Node& n) { return n.GetComponent<Collider>()->WorldBounds(); }
    static std::vector<Node*> ChildrenOf(Node& parent) {
        std::vector<Node*> out;
        for (auto& c : parent.Children()) out.push_back(c.get());
        return out;
    }
    static std::vector<std::string> Names(Node& parent) {
        std::vector<std::string> out;
        for (auto& c : parent.Children()) out.push_back(c->name);
        return out;
    }
};

TEST_F(HangarContent, EveryShipOffersOneOutlinePerPartThenTheTwoTanks) {
    for (const char* ship : SHIPS) {
        SCOPED_TRACE(ship);
        std::vector<std::string> outlines = Names(Hangar(std::string("Ship/") + ship + "/Countour"));
        ASSERT_GE(outlines.size(), 3u);
        EXPECT_EQ(outlines[outlines.size() - 2], "LeftTank");
        EXPECT_EQ(outlines.back(), "RightTank");
        std::vector<std::string> bodyOutlines(outlines.begin(), outlines.end() - 2);
        for (const auto& name : bodyOutlines)
            EXPECT_TRUE(PART_TYPES.count(name)) << name << " is no part type";

        std::vector<std::string> parts = Names(Hangar(std::string("Ship/") + ship + "/Parts"));
        std::sort(parts.begin(), parts.end());
        std::sort(bodyOutlines.begin(), bodyOutlines.end());
        EXPECT_EQ(parts, bodyOutlines) << "one part per outline, no tank among the parts";
        EXPECT_EQ(std::set<std::string>(parts.begin(), parts.end()).size(), parts.size()) << "no type twice";
    }
}

TEST_F(HangarContent, PartsOutlinesAndHosesCanBeTouchedAndAreDrawn) {
    std::vector<Node*> touchable;
    for (const char* ship : SHIPS) {
        for (const char* group : {"/Parts", "/Countour"}) {
            auto nodes = ChildrenOf(Hangar(std::string("Ship/") + ship + group));
            touchable.insert(touchable.end(), nodes.begin(), nodes.end());
        }
        for (const char* dot : {"/FuelLeftDot", "/FuelRightDot"})
            EXPECT_NE(Hangar(std::string("Ship/") + ship + dot).GetComponent<SpriteRenderer>(), nullptr)
                << ship;
    }
    for (const char* pipe : PIPES) touchable.push_back(&Hangar(pipe));
    for (Node* n : touchable) {
        std::string where = n->Parent()->Parent()->name + "/" + n->Parent()->name + "/" + n->name;
        ASSERT_NE(n->GetComponent<Collider>(), nullptr) << where;
        Rect r = Bounds(*n);
        EXPECT_GE(std::min(r.w, r.h), MIN_TOUCH) << where << " is too small for a finger";
        if (n->Parent()->name != "EngineeringHangar") {
            EXPECT_NE(n->GetComponent<SpriteRenderer>(), nullptr) << where;
        }
    }
}

// A part and its outline share one box size, so a landed part covers its outline exactly. That box is
// at least 1.8 across on its shorter side, or, where smaller, it was padded until it met a neighbour:
// grown by NEIGHBOUR_SLACK on every side, the outline would overlap an outline of the same rocket that
// it does not overlap now, or the part at home would overlap another part, an outline or a hose.
TEST_F(HangarContent, PartsAndOutlinesAreFingerSizedOrMeetANeighbour) {
    std::vector<Rect> hoses;
    for (const char* pipe : PIPES) hoses.push_back(Bounds(Hangar(pipe)));
    for (const char* ship : SHIPS) {
        std::string at = std::string("Ship/") + ship;
        std::vector<Node*> outlines = ChildrenOf(Hangar(at + "/Countour"));
        std::vector<Node*> parts = ChildrenOf(Hangar(at + "/Parts"));
        auto meets = [](const Rect& box, const Rect& grown, const std::vector<Rect>& others) {
            for (const Rect& other : others)
                if (!Overlap(box, other) && Overlap(grown, other)) return true;
            return false;
        };
        std::vector<Rect> outlineBoxes, partBoxes;
        for (Node* n : outlines) outlineBoxes.push_back(Bounds(*n));
        for (Node* n : parts) partBoxes.push_back(Bounds(*n));
        for (size_t i = 0; i < outlines.size(); ++i) {
            std::string where = std::string(ship) + " " + outlines[i]->name;
            Rect outline = outlineBoxes[i];
            Node* part = Hangar(at + "/Parts").Find(outlines[i]->name);
            std::vector<Rect> partNeighbours = hoses;
            if (part) {
                Rect home = Bounds(*part);
                EXPECT_NEAR(home.w, outline.w, 1e-4f) << where << ": part and outline differ";
                EXPECT_NEAR(home.h, outline.h, 1e-4f) << where << ": part and outline differ";
                for (const Rect& other : partBoxes)
                    if (other.x != home.x || other.y != home.y) partNeighbours.push_back(other);
                partNeighbours.insert(partNeighbours.end(), outlineBoxes.begin(), outlineBoxes.end());
            }
            if (std::min(outline.w, outline.h) >= FINGER) continue;
            std::vector<Rect> outlineNeighbours = partBoxes;
            for (size_t j = 0; j < outlines.size(); ++j)
                if (j != i) outlineNeighbours.push_back(outlineBoxes[j]);
            bool stopped = meets(outline, Grown(outline, NEIGHBOUR_SLACK), outlineNeighbours);
            if (part) {
                Rect home = Bounds(*part);
                stopped = stopped || meets(home, Grown(home, NEIGHBOUR_SLACK), partNeighbours);
            }
            EXPECT_TRUE(stopped) << where << " is " << outline.w << " x " << outline.h
                                 << " with room to grow towards " << FINGER;
        }
    }
}

TEST_F(HangarContent, PartsWaitInReachAndClearOfEverythingElse) {
    std::vector<std::pair<std::string, Rect>> hoses;
    for (const char* pipe : PIPES) hoses.emplace_back(pipe, Bounds(Hangar(pipe)));
    for (const char* ship : SHIPS) {
        SCOPED_TRACE(ship);
        std::vector<std::pair<std::string, Rect>> taken = hoses;
        for (Node* outline : ChildrenOf(Hangar(std::string("Ship/") + ship + "/Countour")))
            taken.emplace_back("outline " + outline->name, Bounds(*outline));
        for (Node* part : ChildrenOf(Hangar(std::string("Ship/") + ship + "/Parts"))) {
            Rect home = Bounds(*part);
            EXPECT_TRUE(Inside(home, HOME_AREA)) << part->name << " at " << Describe(home);
            EXPECT_FALSE(home.Overlaps(HOME_BUTTON)) << part->name << " lies under the home button";
            for (const auto& [name, other] : taken)
                EXPECT_FALSE(home.Overlaps(other)) << part->name << " on " << name;
            taken.emplace_back("part " + part->name, home);
        }
    }
}

TEST_F(HangarContent, CarouselShowsTheSixRocketsInOrderInsideTheView) {
    Node& scroll = Hangar("Scroll");
    ASSERT_EQ(scroll.ChildCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        Node& item = *scroll.Children()[i];
        EXPECT_EQ(item.name, "Scroll" + std::string(SHIPS[i]));
        ASSERT_NE(item.GetComponent<SpriteRenderer>(), nullptr) << item.name;
    }
    // The carousel puts its items at these local places and sizes.
    const float slots[] = {-33.333f, 0, 33.333f};
    for (float slot : slots) {
        float itemScale = slot == 0 ? 1.0f : 0.5f;
        for (auto& item : scroll.Children()) {
            const Sprite& picture = *item->GetComponent<SpriteRenderer>()->sprite;
            Vec2 centre = scroll.TransformPoint({slot, 0});
            float s = scroll.LocalScale().x * itemScale;
            Rect r{centre.x - picture.width * s / 2, centre.y - picture.height * s / 2, picture.width * s,
                   picture.height * s};
            EXPECT_TRUE(Inside(r, VIEWS[0].world)) << item->name << " at " << Describe(r);
            if (slot == 0) {
                EXPECT_GE(r.h, 6.0f) << item->name;
                EXPECT_LE(r.h, 7.0f) << item->name;
            } else {
                EXPECT_NEAR(std::abs(centre.x), 6.5f, 0.5f) << item->name;
            }
        }
    }
}

TEST_F(HangarContent, CarouselPicturesDrawTheFinishedRocketsAtFiveTimesTheSize) {
    Node& scroll = Hangar("Scroll");
    for (size_t i = 0; i < 6; ++i) {
        const Sprite& picture = *scroll.Children()[i]->GetComponent<SpriteRenderer>()->sprite;
        std::string drawing = SvgDrawing(SHIPS[i]);
        ASSERT_FALSE(drawing.empty()) << SHIPS[i];
        EXPECT_EQ(SvgDrawing(picture.name), drawing) << picture.name << " differs from " << SHIPS[i];
        EXPECT_NEAR(picture.height, 5 * 6.52f, 0.01f) << picture.name;
    }
}

TEST_F(HangarContent, HosesCarryTheirSpriteAndCircleAndParkOutOfSight) {
    for (const char* pipe : PIPES) {
        SCOPED_TRACE(pipe);
        Node& hose = Hangar(pipe);
        Node* sprite = hose.Find("PipeSprite");
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetComponent<SpriteRenderer>(), nullptr);
        Node* circle = sprite->Find("Circle");
        ASSERT_NE(circle, nullptr);
        ASSERT_NE(circle->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_FALSE(circle->ActiveSelf()) << "the circle only shows while fuel flows";

        Node& holder = Hangar(std::string(pipe) + "Holder");
        Vec3 shift = holder.Position() - hose.Position();
        Rect parked = sprite->GetComponent<SpriteRenderer>()->WorldBounds();
        parked.x += shift.x;
        parked.y += shift.y;
        for (const View& view : VIEWS)
            EXPECT_FALSE(parked.Overlaps(view.world)) << "seen parked on " << view.name;
        float trip = std::hypot(shift.x, shift.y) / 10.0f;
        EXPECT_LE(trip, 1.3f) << "seconds to slide in";
    }
}

// A landed hose stands with its node on the tank outline; the fuel path must then end at that tank.
TEST_F(HangarContent, ALandedHoseEndsItsFuelPathAtTheTank) {
    const Vec2 pathEnd[] = {{0.47f, 7.68f}, {-0.47f, 7.68f}};
    const char* tanks[] = {"LeftTank", "RightTank"};
    for (const char* ship : SHIPS) {
        for (int side = 0; side < 2; ++side) {
            Node& hose = Hangar(PIPES[side]);
            Vec3 tank = Hangar(std::string("Ship/") + ship + "/Countour/" + tanks[side]).Position();
            hose.SetPosition(tank);
            Vec2 end = hose.Find("PipeSprite")->TransformPoint(pathEnd[side]);
            float towardsRocket = side == 0 ? tank.x - end.x : end.x - tank.x;
            EXPECT_GT(towardsRocket, 0.2f)
                << ship << " " << tanks[side] << ": the path ends beside the nozzle";
            EXPECT_LT(towardsRocket, 1.2f) << ship << " " << tanks[side];
            EXPECT_NEAR(end.y, tank.y, 0.2f) << ship << " " << tanks[side];
        }
    }
}

}  // namespace
