#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bot/Players.h"
#include "bot/ScenePlayer.h"
#include "core/Random.h"
#include "param_name.h"
#include "switch_matrix_fixture.h"

using namespace mj;

namespace {

// Two things start a switch: the scene ending (the child is done) and the home button. The first of
// a pair starts a switch; the second comes at some frame of it.
enum class Pair {
    EndThenHome,        // the scene ends, and the child presses home on the page still on screen
    HomeThenEnd,        // home, and the scene's own end comes due while it is being left
    HomeThenMenuEnds,   // home, and the child presses play as soon as the menu shows
    HomeThenHome,       // home twice
    EndTwice,           // the scene's end comes twice
    EndThenNextEnds,    // the scene ends, and the scene it goes to ends as well
    PlayedThenHome,     // the child plays the scene to its real end, and presses home
    HomeThenPlayedEnd,  // the child plays, and presses home while the scene's real end is on its way
};

constexpr const char* PAIR_NAMES[] = {"EndThenHome",    "HomeThenEnd",      "HomeThenMenuEnds",
                                      "HomeThenHome",   "EndTwice",         "EndThenNextEnds",
                                      "PlayedThenHome", "HomeThenPlayedEnd"};

bool StartsWithHome(Pair p) {
    return p == Pair::HomeThenEnd || p == Pair::HomeThenMenuEnds || p == Pair::HomeThenHome ||
           p == Pair::HomeThenPlayedEnd;
}

struct SwitchCase {
    JourneyStop scene;
    Pair pair;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << StepOf(Journey(), c.scene).sceneNode << "_" << PAIR_NAMES[size_t(c.pair)];
}

// Every scene with every pair it can meet: the menu has no home button.
std::vector<SwitchCase> AllCases() {
    std::vector<SwitchCase> cases;
    for (const JourneyStep& row : Journey())
        for (size_t i = 0; i < std::size(PAIR_NAMES); ++i)
            if (Pair p = Pair(i);
                row.stop != JourneyStop::MainMenu || (!StartsWithHome(p) && p != Pair::PlayedThenHome))
                cases.push_back({row.stop, p});
    return cases;
}

class SwitchMatrix : public mj::testing::SwitchFixture, public ::testing::WithParamInterface<SwitchCase> {
  protected:
    JourneyStop Scene() const { return GetParam().scene; }
    Pair Which() const { return GetParam().pair; }
    bool IsMenu(JourneyStop stop) const { return stop == JourneyStop::MainMenu; }

    // A delayed call made now runs in the frame that many frames on (0: the next one).
    static constexpr unsigned VISIT_SEED = 11;

    static float DueIn(int frames) { return (float(frames) + 0.5f) * STEP; }

    // The scene's end in the next frame: the menu's by its play button, every other scene's by a
    // delayed call of its own, as the scenes end.
    bool EndNow(GameController& scene, JourneyStop stop) {
        if (IsMenu(stop)) return QueueTap(PLAY);
        scene.SwitchSceneAfter(DueIn(0));
        return true;
    }

    // Starts the pair's first switch from the scene at rest, brings the second in frame k and waits
    // until no switch runs; what is wrong then, or nothing.
    std::string Interrupt(int k) {
        const JourneyStop scene = Scene(), next = States().NextStop(scene);
        if (Which() == Pair::HomeThenPlayedEnd && !ReplayUntil(k)) return "the played visit went another way";
        const size_t mark = trace.size();
        GameController& left = Current();
        const bool played = Which() == Pair::PlayedThenHome;
        if (played && !PlayToTheEnd()) return "the child never got to the scene's end";
        if (!played && !(StartsWithHome(Which()) ? QueueHome() : EndNow(left, scene)))
            return "the first switch could not start";
        // The leaving scene's own second end is due k frames on, whether or not it lives that long.
        if (Which() == Pair::HomeThenEnd || (Which() == Pair::EndTwice && !IsMenu(scene)))
            left.SwitchSceneAfter(DueIn(k));
        bool secondSwitches = false;
        // A played end is seen in the frame it came in: that one is over.
        const int second = played ? k + 1 : k;
        for (int f = played ? 1 : 0; f <= second; ++f) {
            if (f == second && QueueSecond()) secondSwitches = true;
            engine->Frame(STEP);
            if (f == 0 && Which() == Pair::EndThenNextEnds && !IsMenu(next)) {
                secondSwitches = true;
                if (k == 0)
                    Current().SwitchScene();
                else
                    Current().SwitchSceneAfter(DueIn(k - 1));
            }
        }
        if (!StepUntilSettled()) return "the switch never finished";
        const Outcome expected = Expected(k, secondSwitches);
        std::string problems = Problems(expected.stop) + LooksClean(expected.stop);
        if (int switches = EventsSince(mark, "state"); switches != expected.switches)
            problems +=
                std::to_string(switches) + " switches, not " + std::to_string(expected.switches) + "; ";
        return problems;
    }

    struct Outcome {
        JourneyStop stop;
        int switches;
    };
    // Where the pair leads when its second came in frame k, and in how many switches: the second
    // switches again only when it is the home button or the next scene's end, and it landed.
    Outcome Expected(int k, bool secondSwitches) const {
        const JourneyStop next = mj::NextStop(Journey(), Scene());
        // In one frame the touches come before the delayed calls: home goes first, and the scene's
        // end then finds it is no longer current.
        if (Which() == Pair::EndThenHome && k == 0 && !IsMenu(Scene())) return {JourneyStop::MainMenu, 1};
        if (Which() == Pair::HomeThenMenuEnds && secondSwitches)
            return {mj::NextStop(Journey(), JourneyStop::MainMenu), 2};
        if (StartsWithHome(Which())) return {JourneyStop::MainMenu, 1};
        if (!secondSwitches || Which() == Pair::EndTwice) return {next, 1};
        if (Which() == Pair::EndThenHome || Which() == Pair::PlayedThenHome)
            return {JourneyStop::MainMenu, 2};
        return {mj::NextStop(Journey(), next), 2};
    }

    // The taps that come as the second of a pair; whether one landed on a button that can switch.
    bool QueueSecond() {
        switch (Which()) {
            case Pair::EndThenHome:
            case Pair::HomeThenHome:
            case Pair::PlayedThenHome:
                return QueueHome();
            case Pair::EndTwice:
                if (IsMenu(Scene())) QueueTap(PLAY);
                return false;
            case Pair::EndThenNextEnds:
                return IsMenu(States().NextStop(Scene())) && QueueTap(PLAY);
            case Pair::HomeThenMenuEnds:
                return QueueTap(PLAY);
            case Pair::HomeThenEnd:
            case Pair::HomeThenPlayedEnd:
                return false;
        }
        return false;
    }

    // Switches to the stop the ordinary way, from another scene at rest, and waits until it is in.
    bool Enter(JourneyStop stop) {
        // A scene's controller finds its nodes as the last visit's Dispose left them: no switch may
        // be under way. And no scene switches to itself; the menu, shown twice, would pulse its
        // button twice.
        if (!StepUntilSettled()) return false;
        if (State() == StepOf(Journey(), stop).state) {
            States().SetState(States().NextStop(stop));
            if (!StepUntilSettled()) return false;
        }
        // Every visit from the same dice, so that a played one can be played again.
        engine->GetRandom().Seed(VISIT_SEED);
        States().SetState(stop);
        return StepUntilSettled();
    }

    // How each scene the pairs end in looks once an ordinary switch has brought it in.
    void LearnLooks() {
        looks[Scene()] = Look();
        const JourneyStop next = States().NextStop(Scene());
        const JourneyStop menu = JourneyStop::MainMenu;
        for (JourneyStop stop : {menu, States().NextStop(menu), next, States().NextStop(next)})
            if (!looks.count(stop)) {
                ASSERT_TRUE(Enter(stop));
                looks[stop] = Look();
            }
    }

    std::string LooksClean(JourneyStop stop) {
        mj::testing::VisitLook now = Look();
        if (now == looks.at(stop)) return "";
        return std::string(StepOf(Journey(), stop).sceneNode) + " looks like " +
               ::testing::PrintToString(now) + ", an ordinary visit like " +
               ::testing::PrintToString(looks.at(stop)) + "; ";
    }

    // Comes back to the scene through an ordinary switch; what differs from an ordinary visit.
    std::string Revisit() {
        if (!Enter(Scene())) return "the way back never finished";
        std::string problems = Problems(Scene()) + LooksClean(Scene());
        ledger.KeepCurrent();
        return problems;
    }

    // A played visit: each pointer event with the frame it came in, and the frame the scene switched.
    struct Recording {
        std::vector<std::pair<int, PointerEvent>> events;
        int endFrame = -1;
    };

    // Plays the visit the recording holds again up to k frames before the frame its end came in;
    // false when it went another way. Played, and replayed whole to see that a replay is true to
    // it, the first time.
    bool ReplayUntil(int k) {
        if (recording.endFrame < 0) {
            if (!PlayToTheEnd(&recording) || !Enter(Scene())) return false;
            if (Replay(recording, recording.endFrame + 1) != recording.endFrame || !Enter(Scene()))
                return false;
        }
        return Replay(recording, recording.endFrame - k) < 0;
    }

    // The recording's first frames; the frame the scene switched in, or -1 if it did not. A finger
    // still down at the end is lifted in the next frame.
    int Replay(const Recording& r, int frames) {
        const IController* playing = States().CurrentController();
        size_t next = 0;
        std::optional<Vec2> down;
        for (int f = 0; f < frames; ++f) {
            for (; next < r.events.size() && r.events[next].first == f; ++next) {
                const PointerEvent& e = r.events[next].second;
                engine->QueuePointer(e);
                bool lifted = e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel;
                down = lifted ? std::nullopt : std::optional<Vec2>(e.position);
            }
            engine->Frame(STEP);
            if (States().CurrentController() != playing) return f;
        }
        if (down) engine->QueuePointer({PointerEvent::Kind::Up, *down});
        return -1;
    }

    // The child plays the scene with the bot's moves and a child's pause after each, until the scene
    // switches; a finger still down then is lifted in the next frame.
    bool PlayToTheEnd(Recording* record = nullptr) {
        constexpr int PAUSE_FRAMES = 36, LIMIT = 200 * 30;
        if (!players) players = std::make_unique<Players>(MakePlayers(*engine, dice));
        ScenePlayer& player = **std::find_if(players->begin(), players->end(),
                                             [this](const auto& p) { return p->Stop() == Scene(); });
        const IController* playing = States().CurrentController();
        for (int frames = 0; frames < LIMIT;) {
            const std::vector<PointerEvent> gesture = player.NextGesture(0);
            for (size_t i = 0; i < gesture.size() + PAUSE_FRAMES; ++i, ++frames) {
                if (i < gesture.size()) {
                    engine->QueuePointer(gesture[i]);
                    if (record) record->events.push_back({frames, gesture[i]});
                }
                engine->Frame(STEP);
                if (States().CurrentController() == playing) continue;
                if (record) record->endFrame = frames;
                if (i + 1 < gesture.size())
                    engine->QueuePointer({PointerEvent::Kind::Up, gesture[i].position});
                return true;
            }
        }
        return false;
    }

    // Hints shown while the child waits, and whether a touch then restarts the idle count.
    std::pair<int, bool> HintsAndTouch() {
        const size_t mark = trace.size();
        Step(GameController::IDLE_TIME + 2);
        int hints = EventsSince(mark, "hint");
        float idle = Current().IdleSeconds();
        engine->QueuePointer({PointerEvent::Kind::Down, {4, 4}});
        engine->QueuePointer({PointerEvent::Kind::Up, {4, 4}});
        engine->Frame(STEP);
        return {hints, Current().IdleSeconds() < idle};
    }

    std::map<JourneyStop, mj::testing::VisitLook> looks;
    using Players = std::vector<std::unique_ptr<ScenePlayer>>;
    std::unique_ptr<Players> players;
    Random dice{7};
    Recording recording;
};

}  // namespace

// For every frame of the first switch: the game ends in the one scene the pair leads to, every
// controller that stopped being current was disposed exactly once, and coming back to the scene
// afterwards is a visit like the first.
TEST_P(SwitchMatrix, EndsInOneSceneAndTheNextVisitIsClean) {
    OpenAt(Scene());
    ASSERT_TRUE(Settled());
    LearnLooks();
    ASSERT_EQ(Revisit(), "") << "an ordinary second visit";
    const auto firstPlay = HintsAndTouch();
    ASSERT_EQ(Revisit(), "") << "the visit after the child waited and touched";
    for (int k = 0; k <= SWITCH_FRAMES; ++k) {
        ASSERT_EQ(Interrupt(k), "") << "the second came in frame " << k << " of the first switch";
        ASSERT_EQ(Revisit(), "") << "the visit after the second came in frame " << k;
    }
    EXPECT_EQ(HintsAndTouch(), firstPlay) << "hints shown, and whether a touch restarts the idle count";
    if (IsMenu(Scene())) return;
    ASSERT_TRUE(PlayToTheEnd()) << "the last visit can not be played to its end";
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(Problems(States().NextStop(Scene())), "");
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SwitchMatrix, ::testing::ValuesIn(AllCases()),
                         mj::testing::PrintedName{});
