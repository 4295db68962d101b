/*
 * Drives RandomToddler frame by frame against a fake host and checks the recorded result. Play
 * feeds it a fixed pattern of busy and free frames and collects the moves started, the pointer
 * events, the window sizes and the frames spent away. The parameterised tests replay the same long
 * run for several seeds, each checking one rule over the whole record. The last test compares
 * whole runs to show that the seed alone decides them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/RandomToddler.h"
#include "runtime/Script.h"
#include "runtime/ScriptRunner.h"

using namespace mj;
using Kind = PointerEvent::Kind;
using Move = RandomToddler::Move;

namespace {

constexpr Vec2 HOME{40, 680};

// Records what the toddler does to the game; the hangar is on screen, with its home button.
class FakeHost : public ScriptHost {
  public:
    // Stamps the event with the host's current frame, which Play must set before each step.
    void Pointer(const PointerEvent& event) override { events.push_back({frame, event}); }
    std::optional<Vec2> NodeScreenPosition(const std::string& path) override {
        if (path == "UI/EngineeringPage/SafeArea/HomeButton") return HOME;
        return std::nullopt;
    }
    Vec2 WorldToScreen(Vec2 world) override { return world; }
    Vec2 ScreenSize() override { return size; }
    std::string CurrentState() override { return "EngineeringState"; }
    void Screenshot(const std::string&) override {}
    // The new size is what ScreenSize answers from now on, so later moves see the resized window;
    // the list keeps each size for the shape test.
    void Resize(int width, int height) override {
        size = {float(width), float(height)};
        sizes.push_back(size);
    }
    void Quit() override {}

    struct Sent {
        int frame;
        PointerEvent event;
    };
    int frame = 0;
    Vec2 size{1280, 720};
    std::vector<Sent> events;
    std::vector<Vec2> sizes;
};

// The bot is busy in the frames where this says so: stretches of a few seconds on and off.
bool BotBusy(int frame) {
    // Of every 300 frames the middle hundred is busy: 0 to 99 are free, 100 to 199 busy, 200 to
    // 399 free, 400 to 499 busy.
    return (frame / 100) % 3 == 1;
}

// Both lists are filled in rising frame order, which the one-finger test relies on.
struct ToddlerRun {
    FakeHost host;
    std::vector<std::pair<int, Move>> started;
    std::vector<int> awayFrames;
};

ToddlerRun Play(unsigned seed, int frames) {
    ToddlerRun run;
    RandomToddler toddler(seed);
    for (int f = 0; f < frames; ++f) {
        run.host.frame = f;
        if (auto move = toddler.Step(run.host, BotBusy(f))) run.started.push_back({f, *move});
        // Asked after the step, so the frame in which the toddler leaves already counts as away.
        // The cancel it sends can therefore carry an away frame.
        if (toddler.Away()) run.awayFrames.push_back(f);
    }
    return run;
}

constexpr int FRAMES = 30 * 60 * 20;  // twenty game minutes

class ToddlerSeeds : public ::testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(ToddlerSeeds, MakesEveryMoveAndStartsNoneWhileTheBotIsBusy) {
    ToddlerRun run = Play(GetParam(), FRAMES);
    for (Move m :
         {Move::Tap, Move::Hold, Move::Drag, Move::LoneRelease, Move::Home, Move::Resize, Move::Away}) {
        bool made = false;
        for (auto& [frame, move] : run.started) made = made || move == m;
        EXPECT_TRUE(made) << MoveName(m);
    }
    for (auto& [frame, move] : run.started) EXPECT_FALSE(BotBusy(frame)) << MoveName(move) << " at " << frame;
}

// One finger: a press is lifted or cancelled before the next press; a cancel only ends a press; a
// lift or move with no press is the toddler's own stray; while the game is away only the cancel of
// the finger it left with arrives (delivered when it comes back).
TEST_P(ToddlerSeeds, PlaysOneFingerAndNothingWhileAway) {
    ToddlerRun run = Play(GetParam(), FRAMES);
    bool down = false;
    // Index into awayFrames. Events and away frames both rise, so one pass over the two lists is
    // enough: the index skips frames before the event, and a match means the event came while
    // away.
    size_t away = 0;
    int cancels = 0;
    for (const auto& sent : run.host.events) {
        while (away < run.awayFrames.size() && run.awayFrames[away] < sent.frame) ++away;
        bool isAway = away < run.awayFrames.size() && run.awayFrames[away] == sent.frame;
        EXPECT_FALSE(isAway && sent.event.kind != Kind::Cancel)
            << "an event at frame " << sent.frame << " while away";
        switch (sent.event.kind) {
            case Kind::Down:
                EXPECT_FALSE(down) << "a second press at frame " << sent.frame;
                down = true;
                break;
            case Kind::Cancel:
                EXPECT_TRUE(down) << "a cancel with no press at frame " << sent.frame;
                down = false;
                ++cancels;
                break;
            case Kind::Up:
                down = false;
                break;
            case Kind::Move:
                break;
        }
    }
    EXPECT_GT(cancels, 0) << "now and then the game goes away with the finger down";
}

TEST_P(ToddlerSeeds, ResizesOnlyToShapesFrom4By3To21By9) {
    ToddlerRun run = Play(GetParam(), FRAMES);
    // Without a single resize the loop below would check nothing and pass.
    ASSERT_FALSE(run.host.sizes.empty());
    for (Vec2 size : run.host.sizes) {
        // Whole pixels seldom hit a ratio exactly, hence the slack of 0.01: 1365x1024 is 1.33301,
        // just under 4:3.
        EXPECT_GE(size.x / size.y, 4.0f / 3.0f - 0.01f) << size.x << "x" << size.y;
        EXPECT_LE(size.x / size.y, 21.0f / 9.0f + 0.01f) << size.x << "x" << size.y;
        EXPECT_EQ(ScreenSizeProblem(int(size.x), int(size.y)), "");
    }
}

TEST_P(ToddlerSeeds, PressesHomeWhereTheButtonIs) {
    ToddlerRun run = Play(GetParam(), FRAMES);
    int homes = 0, pressedThere = 0;
    for (auto& [frame, move] : run.started) homes += move == Move::Home;
    for (const auto& sent : run.host.events)
        pressedThere += sent.event.kind == Kind::Down && sent.event.position == HOME;
    EXPECT_GT(homes, 0);
    // Equality works both ways: each Home move must press exactly on the button, and no other move
    // may happen to press that very point. The check before it keeps 0 == 0 from passing.
    EXPECT_EQ(pressedThere, homes);
}

INSTANTIATE_TEST_SUITE_P(Soak, ToddlerSeeds, ::testing::Values(1u, 7u, 2024u),
                         [](const auto& seed) { return "Seed" + std::to_string(seed.param); });

TEST(Toddler, TheSameSeedMakesTheSameMovesAndAnotherOthers) {
    auto frames = [](const ToddlerRun& run) {
        std::vector<int> f;
        // Packs the frame and the move into one number, so a different move on the same frame also
        // shows: frame 100 with move value 3 gives 803. This stays unambiguous while move values
        // lie between 0 and 7.
        for (auto& [frame, move] : run.started) f.push_back(frame * 8 + int(move));
        return f;
    };
    EXPECT_EQ(frames(Play(3, 9000)), frames(Play(3, 9000)));
    EXPECT_NE(frames(Play(3, 9000)), frames(Play(4, 9000)));
}
