#include <algorithm>
#include <string>

#include "bot/GymPlayer.h"
#include "core/Random.h"
#include "game_fixture.h"
#include "scenes/gym/GymController.h"

using namespace mj;

namespace {

struct GymRun {
    const char* name;
    unsigned seed;
    int width, height;
};

void PrintTo(const GymRun& c, std::ostream* os) {
    *os << c.name;
}

// The gym's player alone, its gestures fed one event a frame with a child's pause after each.
class BotGym : public mj::testing::GameFixture {
  protected:
    static constexpr float PLAY_SECONDS = 120;

    GymController* Gym() { return dynamic_cast<GymController*>(States().CurrentController()); }

    void PlayUntilTheGymIsLeft(GymPlayer& player) {
        float played = 0;
        while (State() == "GymState" && played < PLAY_SECONDS) {
            auto gesture = player.NextGesture(0);
            for (const PointerEvent& event : gesture) {
                engine->QueuePointer(event);
                Frame();
            }
            for (int i = 0; i < PAUSE_FRAMES; ++i) Frame();
            played += float(gesture.size() + PAUSE_FRAMES) * STEP;
        }
    }
    // Keeps the least speed the runner fell to once running.
    void Frame() {
        engine->Frame(STEP);
        if (GymController* gym = Gym(); gym && gym->IsRunning())
            slowest = std::min(slowest, gym->CurrentSpeed());
    }

    static constexpr int PAUSE_FRAMES = 36;  // the bot's shortest pause between moves
    float slowest = GymController::MAX_SPEED;
};

class BotGymPlayer : public BotGym, public ::testing::WithParamInterface<GymRun> {};

TEST_P(BotGymPlayer, TapsAtAChildsPaceAndReachesTheDressingRoom) {
    const GymRun& c = GetParam();
    Start(c.width, c.height, "", JourneyStop::Gym);
    Step(2.5f);
    Random random(c.seed);
    GymPlayer player(*engine, random);
    PlayUntilTheGymIsLeft(player);
    Step(2);
    EXPECT_EQ(Count({Ev("state"), Field("name", "DressingState")}), 1);
    EXPECT_LT(slowest, 2.0f) << "the runner slowed down between bursts";
}

INSTANTIATE_TEST_SUITE_P(Bot, BotGymPlayer,
                         ::testing::Values(GymRun{"Seed1", 1, 1024, 768}, GymRun{"Seed2", 2, 1024, 768},
                                           GymRun{"Seed3", 3, 1024, 768}, GymRun{"Seed4Wide", 4, 2400, 1080}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Over a few trips the child rests long enough, now and then, for the hint hand to show.
TEST_F(BotGym, NowAndThenRestsLongEnoughForTheHint) {
    int hints = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        trace.clear();
        Start(1024, 768, "", JourneyStop::Gym);
        Step(2.5f);
        Random random(seed);
        GymPlayer player(*engine, random);
        PlayUntilTheGymIsLeft(player);
        hints += Count({Ev("hint")});
        engine.reset();
    }
    EXPECT_GE(hints, 1);
}

}  // namespace
