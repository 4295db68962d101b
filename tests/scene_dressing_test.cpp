#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dressing_fixture.h"
#include "fx/ParticleEmitter.h"
#include "param_name.h"
#include "scenes/dressing/DressingState.h"
#include "shell/AstronautType.h"
#include "shell/PlayerController.h"

using namespace mj;

namespace {

const std::vector<std::string> PIECES = {"Scaphander", "Helm",        "Monitor",  "Backpack",
                                         "LeftFinger", "RightFinger", "LeftFoot", "RightFoot"};

class Dressing : public mj::testing::DressingFixture {
  protected:
    std::string CommandPostStarts() const { return std::to_string(Count({Ev("state"), "CommandPostState"})); }
    std::vector<nlohmann::json> Hints() const {
        std::vector<nlohmann::json> hints;
        for (const std::string& line : trace)
            if (auto record = nlohmann::json::parse(line); record["ev"] == "hint") hints.push_back(record);
        return hints;
    }
    // A place for the piece where it lies over the other outline but not over its own, if any.
    std::optional<Vec3> OverOnly(Node& piece, Node& other, Node& own) {
        Rect box = Bounds(piece);
        Vec2 centre = box.Center();
        Vec3 offset = piece.Position() - Vec3{centre.x, centre.y, 0};
        Rect target = Bounds(other), mine = Bounds(own);
        for (float dy = -3; dy <= 3; dy += 0.1f)
            for (float dx = -3; dx <= 3; dx += 0.1f) {
                Vec2 c = target.Center() + Vec2{dx, dy};
                Rect at{c.x - box.w / 2, c.y - box.h / 2, box.w, box.h};
                if (at.Overlaps(target) && !at.Overlaps(mine)) return Vec3{c.x, c.y, 0} + offset;
            }
        return std::nullopt;
    }
    void ExpectAllHomeAndHidden(const std::vector<Vec3>& homes) {
        for (size_t i = 0; i < PIECES.size(); ++i) {
            Node& piece = Piece(PIECES[i]);
            EXPECT_NEAR(piece.Position().x, homes[i].x, 1e-4f) << PIECES[i];
            EXPECT_NEAR(piece.Position().y, homes[i].y, 1e-4f) << PIECES[i];
            EXPECT_FALSE(piece.ActiveSelf()) << PIECES[i];
            EXPECT_EQ(piece.layer, 0) << PIECES[i];
        }
    }
    std::vector<Vec3> Homes() {
        std::vector<Vec3> homes;
        for (const std::string& name : PIECES) homes.push_back(Piece(name).Position());
        return homes;
    }
};

struct Order {
    const char* name;
    std::vector<std::string> pieces;
};
void PrintTo(const Order& o, std::ostream* os) {
    *os << o.name;
}

class DressingOrder : public Dressing, public ::testing::WithParamInterface<Order> {};

// Each piece settles on its outline, the bar climbs an eighth a piece, and the command post begins
// 1.5 s after the eighth piece has arrived.
TEST_P(DressingOrder, EveryPieceSettlesAndTheCommandPostFollows) {
    Open();
    const std::vector<std::string>& order = GetParam().pieces;
    ASSERT_EQ(order.size(), PIECES.size());
    for (size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(order[k]);
        Node& piece = Piece(order[k]);
        Node& outline = Outline(order[k]);
        EXPECT_TRUE(outline.ActiveSelf()) << "every outline shows from the start";
        Hold(piece, outline.Position());
        EXPECT_EQ(piece.layer, 2) << "settles while the finger is still down";
        EXPECT_EQ(Controller().HeldElement(), nullptr);
        Release();
        for (int frame = 0; frame < 90 && outline.ActiveSelf(); ++frame) Step(STEP);
        EXPECT_FALSE(outline.ActiveSelf()) << "the outline goes when the piece arrives";
        EXPECT_NEAR(piece.Position().x, outline.Position().x, 1e-3f);
        EXPECT_NEAR(piece.Position().y, outline.Position().y, 1e-3f);
        if (k + 1 == order.size()) break;
        Step(0.6f);
        EXPECT_NEAR(Bar(), float(k + 1) / 8, 1e-4f);
        EXPECT_EQ(State(), "DressingState");
    }
    Step(0.6f);
    EXPECT_NEAR(Bar(), 1, 1e-4f);
    for (const std::string& name : PIECES)
        EXPECT_EQ(Order(Piece(name)), RestOrder(name)) << name << " rests at its own order";
    Step(0.8f);
    EXPECT_EQ(State(), "DressingState") << "1.4 s after the eighth arrived";
    Step(0.2f);
    EXPECT_EQ(State(), "CommandPostState");
    EXPECT_EQ(CommandPostStarts(), "1");
    EXPECT_EQ(DressUps(), 16) << "one when picked, one when settled";
}

INSTANTIATE_TEST_SUITE_P(Orders, DressingOrder,
                         ::testing::Values(Order{"FeetFirstThenHelm",
                                                 {"LeftFoot", "RightFoot", "Helm", "Scaphander", "Monitor",
                                                  "Backpack", "LeftFinger", "RightFinger"}},
                                           Order{"AsListed", PIECES},
                                           Order{"SmallPiecesLast",
                                                 {"Backpack", "Helm", "Scaphander", "RightFinger", "LeftFoot",
                                                  "Monitor", "LeftFinger", "RightFoot"}}),
                         mj::testing::PrintedName());

// Every piece put on makes the body and all pieces already on hop together, and each lands exactly
// where it stood: one at a time, or each put on before the last hop has landed.
class DressingHop : public Dressing, public ::testing::WithParamInterface<bool> {
  protected:
    Node& Body() { return Find(ROOM + std::string("OldLook")); }
    bool Sparkling() {
        return Find(ROOM + std::string("Sparkle")).GetComponent<ParticleEmitter>()->IsPlaying();
    }
};

TEST_P(DressingHop, EveryPieceMakesTheAstronautHopAndLandWhereItStood) {
    const bool waitsForTheLanding = GetParam();
    Open();
    const Vec3 bodyRest = Body().Position();
    for (size_t k = 0; k < PIECES.size(); ++k) {
        SCOPED_TRACE(PIECES[k]);
        PutOn(PIECES[k]);
        EXPECT_EQ(Sparkling(), k + 1 == PIECES.size()) << "the eighth piece, and only it, sparkles";
        if (!waitsForTheLanding) continue;
        Step(DressingController::HOP_TIME / 2);
        float lift = Body().Position().y - bodyRest.y;
        EXPECT_GT(lift, DressingController::HOP_HEIGHT / 2) << "the body is up";
        for (size_t j = 0; j <= k; ++j) {
            Node& piece = Piece(PIECES[j]);
            EXPECT_NEAR(piece.Position().y - Outline(PIECES[j]).Position().y, lift, 1e-4f)
                << PIECES[j] << " hops with the body";
            EXPECT_NEAR(piece.Position().x, Outline(PIECES[j]).Position().x, 1e-4f) << PIECES[j];
        }
        Step(DressingController::HOP_TIME);
        EXPECT_NEAR(Body().Position().x, bodyRest.x, 1e-5f);
        EXPECT_NEAR(Body().Position().y, bodyRest.y, 1e-5f) << "the body is back";
    }
    // Within the wait before the command post: the sparkle ends and never starts again, and
    // everything has landed.
    int restarts = 0;
    bool was = Sparkling();
    for (int frame = 0; frame < 24; ++frame) {
        Step(STEP);
        restarts += Sparkling() && !was;
        was = Sparkling();
    }
    EXPECT_FALSE(Sparkling()) << "the sparkle does not loop";
    EXPECT_EQ(restarts, 0);
    EXPECT_NEAR(Body().Position().y, bodyRest.y, 1e-5f);
    for (const std::string& name : PIECES) {
        EXPECT_NEAR(Piece(name).Position().x, Outline(name).Position().x, 1e-5f) << name;
        EXPECT_NEAR(Piece(name).Position().y, Outline(name).Position().y, 1e-5f)
            << name << " landed on its place";
    }
    EXPECT_EQ(State(), "DressingState");
}

INSTANTIATE_TEST_SUITE_P(Pace, DressingHop, ::testing::Bool(), [](const auto& caseInfo) {
    return caseInfo.param ? "OneHopAtATime" : "EachBeforeTheLastLands";
});

// The room is drawn with each piece at its own place among the suit's layers (the helm over the
// scaphander, the scaphander over the backpack); the order a piece takes whenever it comes to rest
// must be that same place, or it would jump in front of or behind its neighbours.
TEST_F(Dressing, EveryPieceRestsAtTheOrderTheRoomIsDrawnWith) {
    Start();  // the room's controller is built only when the room is entered
    std::map<std::string, int> drawn;
    for (const std::string& name : PIECES) drawn[name] = Order(Piece(name));
    Step(SWITCH);
    EnterFromMenu();
    Step(SWITCH);
    for (const std::string& name : PIECES) {
        EXPECT_EQ(RestOrder(name), drawn[name]) << name;
        EXPECT_EQ(Order(Piece(name)), drawn[name]) << name << " waiting at home";
    }
}

TEST_F(Dressing, AFillStillRunningIsReplacedFromWhereItIs) {
    Open();
    Page().FillProgressBar(1, 8);
    Step(0.2f);
    float midway = Bar();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1.0f / 8);
    Page().FillProgressBar(2, 8);
    Step(STEP);
    EXPECT_GE(Bar(), midway) << "goes on from the current fill";
    Step(0.3f);
    EXPECT_LT(Bar(), 2.0f / 8) << "a new half second";
    Step(0.3f);
    EXPECT_NEAR(Bar(), 2.0f / 8, 1e-4f);
}

// Leaving the room hides its page in the middle of a fill; the next visit must find the bar empty.
TEST_F(Dressing, AHiddenPageStopsItsFillAndStaysEmpty) {
    Open();
    Page().FillProgressBar(8, 8);
    Step(0.2f);
    ASSERT_GT(Bar(), 0);
    Page().Hide();
    EXPECT_FLOAT_EQ(Bar(), 0);
    Step(1);
    EXPECT_FLOAT_EQ(Bar(), 0) << "the fill did not run on";
}

struct Wrong {
    const char* piece;
    const char* over;
};
void PrintTo(const Wrong& w, std::ostream* os) {
    *os << w.piece << "Over" << w.over;
}

class DressingWrongOutline : public Dressing, public ::testing::WithParamInterface<Wrong> {};

TEST_P(DressingWrongOutline, IsRefusedAndThePieceFliesHomeSilently) {
    Open();
    Node& piece = Piece(GetParam().piece);
    Vec3 home = piece.Position();
    auto spot = OverOnly(piece, Outline(GetParam().over), Outline(GetParam().piece));
    ASSERT_TRUE(spot) << "no place over that outline that misses the piece's own";
    Hold(piece, *spot, 1);  // straight there, so the way does not cross its own outline
    Step(0.5f);
    EXPECT_NE(piece.layer, 2) << "not settled";
    EXPECT_EQ(Order(piece), DressingController::HELD_ORDER);
    EXPECT_TRUE(Outline(GetParam().over).ActiveSelf());
    int sounds = DressUps();
    Release();
    Step(3);
    EXPECT_EQ(DressUps(), sounds) << "no sound for a piece let go";
    EXPECT_NEAR(piece.Position().x, home.x, 1e-3f);
    EXPECT_NEAR(piece.Position().y, home.y, 1e-3f);
    EXPECT_EQ(Order(piece), RestOrder(GetParam().piece)) << "rests at its own order";
    EXPECT_FLOAT_EQ(Bar(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, DressingWrongOutline,
                         ::testing::Values(Wrong{"Helm", "Backpack"}, Wrong{"Monitor", "Helm"},
                                           Wrong{"LeftFoot", "Scaphander"}, Wrong{"Backpack", "RightFoot"}),
                         mj::testing::PrintedName());

TEST_F(Dressing, APieceLetGoShortFliesHomeAndCanBeTakenAgainOnTheWay) {
    Open();
    Node& piece = Piece("Scaphander");
    Vec3 home = piece.Position();
    Hold(piece, home + (Outline("Scaphander").Position() - home) * 0.5f);
    Release();
    Step(0.1f);
    Vec3 midway = piece.Position();
    ASSERT_GT(std::abs(midway.x - home.x), 0.5f) << "still on its way home";
    Vec3 grab = Grab(piece);
    Press(Screen(grab));
    ASSERT_NE(Controller().HeldElement(), nullptr);
    EXPECT_EQ(Controller().HeldElement()->node, &piece);
    EXPECT_EQ(Order(piece), DressingController::HELD_ORDER);
    Step(1);
    EXPECT_NEAR(piece.Position().x, grab.x, 0.05f) << "the flight home is over: it hangs at the finger";
    EXPECT_NEAR(piece.Position().y, grab.y + DressingController::STICK_Y_OFFSET, 0.05f);
    Release();
    Step(3);
    EXPECT_NEAR(piece.Position().x, home.x, 1e-3f);
}

// The hint always shows a move that can be made: the first piece not yet on, in the outlines'
// order, from the very start of the visit; a piece picked out of turn does not change it.
TEST_F(Dressing, TheHintShowsTheFirstPieceNotYetOnFromTheStart) {
    Open();
    auto expectHint = [&](const std::string& name) {
        auto hints = Hints();
        ASSERT_FALSE(hints.empty()) << "a hint for " << name;
        const auto& hint = hints.back();
        Vec3 home = Element(Piece(name)).defaultPosition;
        Vec3 outline = Outline(name).Position();
        EXPECT_EQ(hint["kind"], "move");
        EXPECT_NEAR(hint["from"][0].get<float>(), home.x, 1e-3f) << "from the home of " << name;
        EXPECT_NEAR(hint["from"][1].get<float>(), home.y, 1e-3f) << name;
        EXPECT_NEAR(hint["to"][0].get<float>(), outline.x, 1e-3f) << "to the outline of " << name;
        EXPECT_NEAR(hint["to"][1].get<float>(), outline.y, 1e-3f) << name;
    };
    Step(GameController::IDLE_TIME + 0.5f);
    expectHint("Scaphander");

    PutOn("Scaphander");
    trace.clear();
    Step(GameController::IDLE_TIME + 0.5f);
    expectHint("Helm");

    Node& monitor = Piece("Monitor");
    Hold(monitor, monitor.Position() + Vec3{-1, 0.5f, 0});
    Release();
    trace.clear();
    Step(GameController::IDLE_TIME + 1.5f);
    expectHint("Helm");

    PutOn("Helm");
    trace.clear();
    Step(GameController::IDLE_TIME + 0.5f);
    expectHint("Monitor");
}

// A finger holds a piece two units above itself, where the finger does not hide it; a mouse
// hides nothing and holds it at the pointer.
class DressingHold : public Dressing, public ::testing::WithParamInterface<bool> {};

TEST_P(DressingHold, APieceHangsAboveAFingerAndAtTheMouse) {
    bool mouse = GetParam();
    Open();
    Node& piece = Piece("Helm");
    Vec3 grab = Grab(piece);
    Vec3 to = grab + Vec3{-2, -1, 0};
    engine->QueuePointer({PointerEvent::Kind::Down, Screen(grab), {}, mouse});
    engine->Frame(STEP);
    for (int i = 1; i <= 8; ++i) {
        engine->QueuePointer(
            {PointerEvent::Kind::Move, Screen(grab + (to - grab) * (float(i) / 8)), {}, mouse});
        engine->Frame(STEP);
    }
    Step(1);
    float lift = mouse ? 0 : DressingController::STICK_Y_OFFSET;
    EXPECT_NEAR(piece.Position().x, to.x, 0.05f);
    EXPECT_NEAR(piece.Position().y, to.y + lift, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Pointers, DressingHold, ::testing::Bool(),
                         [](const auto& caseInfo) { return caseInfo.param ? "Mouse" : "Finger"; });

// While it waits the astronaut breathes: the body and the pieces on swell and shrink a little about
// their own middles, nothing moves from its place, the pieces still lying about stay as they are,
// and leaving puts every scale back.
TEST_F(Dressing, TheAstronautBreathesWhileItWaitsAndNothingMoves) {
    Open();
    PutOn("Helm");
    Step(DressingController::HOP_TIME + 0.1f);
    Node& body = Find(std::string(ROOM) + "OldLook");
    Node& helm = Piece("Helm");
    Node& monitor = Piece("Monitor");
    Vec3 bodyAt = body.Position(), helmAt = helm.Position();
    float low = 2, high = 0, helmLow = 2, helmHigh = 0;
    for (int frame = 0; frame < int(DressingController::BREATH_PERIOD / STEP) + 2; ++frame) {
        engine->Frame(STEP);
        low = std::min(low, body.LocalScale().y);
        high = std::max(high, body.LocalScale().y);
        helmLow = std::min(helmLow, helm.LocalScale().y);
        helmHigh = std::max(helmHigh, helm.LocalScale().y);
        ASSERT_NEAR(Distance(body.Position(), bodyAt), 0, 1e-5f) << "frame " << frame;
        ASSERT_NEAR(Distance(helm.Position(), helmAt), 0, 1e-5f) << "frame " << frame;
        ASSERT_EQ(monitor.LocalScale().y, 1) << "a piece not on yet does not breathe";
    }
    float depth = DressingController::BREATH_DEPTH;
    EXPECT_LT(low, 1 - depth * 0.9f);
    EXPECT_GT(high, 1 + depth * 0.9f);
    EXPECT_NEAR(helmLow, low, 1e-4f) << "the helm breathes with the body";
    EXPECT_NEAR(helmHigh, high, 1e-4f);

    PressHome();
    Step(SWITCH);
    EXPECT_EQ(body.LocalScale().y, 1);
    EXPECT_EQ(helm.LocalScale().y, 1);
}

struct Look {
    AstronautType animal;
    int colour;
};
void PrintTo(const Look& l, std::ostream* os) {
    *os << AstronautTypeName(l.animal) << "Colour" << l.colour;
}

class DressingLook : public Dressing, public ::testing::WithParamInterface<Look> {};

TEST_P(DressingLook, OnlyTheChosenAnimalShowsAndThePiecesWearTheSuitColour) {
    const Look& look = GetParam();
    PlayerController profile;
    profile.astronautType = look.animal;
    profile.playerColor = look.colour;
    Open(1024, 768, profile);
    std::string chosen = AstronautTypeName(look.animal);
    Node& head = Find(std::string(ROOM) + "OldLook/Head");
    Node& left = Find(std::string(ROOM) + "OldLook/LeftHand/Fingers");
    Node& right = Find(std::string(ROOM) + "OldLook/RightHand/Fingers");
    ASSERT_EQ(head.ChildCount(), size_t(ASTRONAUT_TYPE_COUNT));
    for (size_t i = 0; i < head.ChildCount(); ++i) {
        bool shown = head.Child(i)->name == chosen;
        EXPECT_EQ(head.Child(i)->ActiveSelf(), shown) << head.Child(i)->name;
        EXPECT_EQ(left.Child(i)->ActiveSelf(), shown) << "left paw " << i;
        EXPECT_EQ(right.Child(i)->ActiveSelf(), shown) << "right paw " << i;
    }
    Color suit = Manager().playerController->playerColors[size_t(look.colour)];
    for (const std::string& name : PIECES)
        EXPECT_EQ(Piece(name).GetComponentInChildren<SpriteRenderer>()->color, suit) << name;
}

INSTANTIATE_TEST_SUITE_P(Profiles, DressingLook,
                         ::testing::Values(Look{AstronautType::Dog1, 1}, Look{AstronautType::Cat2, 2},
                                           Look{AstronautType::Monkey3, 0}, Look{AstronautType::Cat3, 3}),
                         mj::testing::PrintedName());

TEST_F(Dressing, HomeDuringTheFadeInIsIgnored) {
    Start(1024, 768, "", JourneyStop::Dressing);
    Step(FADE + 0.6f);
    PressHome();
    Step(3);
    EXPECT_EQ(State(), "DressingState");
    PutOn("Helm");
    EXPECT_FALSE(Outline("Helm").ActiveSelf()) << "the room plays on";
}

// Where the child is when the home button is pressed, and how long the fade-out is watched after.
struct Leave {
    const char* name;
    int settled;          // pieces put on first
    bool holding;         // a piece was just let go far from home
    bool flying;          // a piece has just settled and flies onto its outline
    float waitBefore;     // seconds after the last arrival
    bool hintUp = false;  // the idle hint's hand shows when home is pressed
};
void PrintTo(const Leave& l, std::ostream* os) {
    *os << l.name;
}

class DressingLeave : public Dressing, public ::testing::WithParamInterface<Leave> {};

TEST_P(DressingLeave, HomeLeavesNothingBehindAndTheNextVisitStartsClean) {
    const Leave& leave = GetParam();
    Open();
    std::vector<Vec3> homes = Homes();
    for (int i = 0; i < leave.settled; ++i) PutOn(PIECES[size_t(i)]);
    Step(leave.waitBefore);
    if (leave.holding) {
        // Dragged far across the room and let go just before home: it is still flying back when the
        // room is put away.
        Hold(Piece("RightFoot"), {-8, 4, 0});
        Release();
    }
    if (leave.flying) {
        Hold(Piece("RightFoot"), Outline("RightFoot").Position() + Vec3{0, 1.7f, 0}, 1);
        ASSERT_EQ(Piece("RightFoot").layer, 2);
        ASSERT_TRUE(Outline("RightFoot").ActiveSelf()) << "still on its way";
    }
    ASSERT_EQ(Active("Hand"), leave.hintUp) << "the hint's hand when home is pressed";
    PressHome();
    EXPECT_FALSE(Active("Hand")) << "no hint hand over the room as it goes";
    EXPECT_EQ(FramesWithTheHand(4), 0) << "nor while the menu comes in";
    EXPECT_EQ(State(), "MainMenuState");
    EXPECT_EQ(CommandPostStarts(), "0") << "a switch left pending never fires";
    ExpectAllHomeAndHidden(homes);
    trace.clear();  // this visit's hints, if any, are not the next one's

    States().SetState(JourneyStop::Dressing);
    CloseAd();  // the second counted start of the run brings one
    Step(SWITCH);
    ASSERT_EQ(State(), "DressingState");
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_EQ(Controller().AssemblyOrder(), 1);
    EXPECT_EQ(Controller().HeldElement(), nullptr);
    for (size_t i = 0; i < PIECES.size(); ++i) {
        Node& piece = Piece(PIECES[i]);
        EXPECT_TRUE(piece.ActiveSelf()) << PIECES[i];
        EXPECT_TRUE(Outline(PIECES[i]).ActiveSelf()) << PIECES[i];
        EXPECT_NEAR(piece.Position().x, homes[i].x, 1e-4f) << PIECES[i];
        EXPECT_EQ(Order(piece), RestOrder(PIECES[i])) << PIECES[i] << " is not drawn on top";
    }
    Step(4);
    auto hints = Hints();
    ASSERT_FALSE(hints.empty()) << "the new visit's hint";
    Vec3 first = Element(Piece(PIECES[0])).defaultPosition;
    EXPECT_NEAR(hints.back()["from"][0].get<float>(), first.x, 1e-3f)
        << "the first piece, not the last visit's";
    EXPECT_NEAR(hints.back()["from"][1].get<float>(), first.y, 1e-3f);
    for (const std::string& name : PIECES) PutOn(name);
    Step(2);
    EXPECT_EQ(State(), "CommandPostState");
    EXPECT_EQ(CommandPostStarts(), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DressingLeave,
    ::testing::Values(Leave{"MidDrag", 2, true, false, 0.5f}, Leave{"MidFlight", 3, false, true, 0.5f},
                      Leave{"EarlyInTheWait", 8, false, false, 0.1f},
                      Leave{"LateInTheWait", 8, false, false, 1.0f},
                      Leave{"WhileTheHintShows", 1, false, false, GameController::IDLE_TIME + 0.5f, true}),
    mj::testing::PrintedName());

}  // namespace
