// The browser starts the game before its sounds are rendered: every clip is late, and each plays
// from the moment its sound arrives, never before and never late.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "content/LateClips.h"
#include "content_temp_assets.h"
#include "game/GameAssembly.h"
#include "runtime/Engine.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

using namespace mj;

namespace {

// The names the recipes give, as the browser build renders them.
std::vector<std::string> RecipeNames() {
    // Each file's name without its extension is a clip name, apart from "order" and "roles". The
    // names come in whatever order the directory gives them.
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MJ_ASSETS_DIR) + "/sounds/recipes")) {
        std::string stem = entry.path().stem().string();
        if (stem != "order" && stem != "roles") names.push_back(stem);
    }
    return names;
}

class LateSounds : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineConfig config;
        config.assetsDir = MJ_ASSETS_DIR;
        // The engine shares this object with the test, so what DeliverAll puts in later reaches
        // the running game. The folder of rendered sounds is not configured here.
        config.lateClips = late;
        config.dataDir = data.Dir();
        engine = std::make_unique<Engine>(config);
        // Capturing starts before the game exists, so the trace also holds the music request made
        // while it starts.
        engine->GetTrace().Capture(&trace);
        engine->LoadScene();
        engine->SetGame(std::make_unique<GameAssembly>(engine->Ads(), JourneyStop::MainMenu));
        // Ten frames, a third of a second, pass with no sound delivered.
        Step(10);
    }
    // The engine has been given a pointer to the trace, so it is destroyed while that vector is
    // still there.
    void TearDown() override { engine.reset(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 30.0f);
    }
    void DeliverAll() {
        for (const auto& name : late->Names()) {
            auto clip = AudioClip::LoadWav(std::string(MJ_GENERATED_SOUNDS_DIR) + "/" + name + ".wav");
            // A name that LateClips does not accept fails here and is shown in the message.
            ASSERT_TRUE(late->Deliver(name, *clip)) << name;
        }
    }
    SoundManager& Sound() { return *GameManager::Instance->soundManager; }
    // Counts the lines that hold both fragments, in either order. Fragments carry their JSON
    // quotes, so "music" does not match inside a longer word.
    int Lines(const std::string& a, const std::string& b) const {
        return int(std::count_if(trace.begin(), trace.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        }));
    }

    std::shared_ptr<LateClips> late = std::make_shared<LateClips>(RecipeNames());
    mj::testing::TempAssets data;
    std::vector<std::string> trace;
    std::unique_ptr<Engine> engine;
};

TEST_F(LateSounds, SilentBeforeTheSoundArrivesAndPlayedFromThenOn) {
    // Kept as a baseline, since the start may ask for the music more than once; the end of the
    // test checks that the number has not grown.
    int silentMusic = Lines("\"music\"", "\"silent\":true");
    EXPECT_GE(silentMusic, 1) << "the start asked for the music before it came";
    EXPECT_FALSE(Sound().musicChannel->IsPlaying());
    Sound().PlaySFX(SFXType::Click);
    // The request leaves a trace line marked silent but occupies no voice on the channel.
    EXPECT_EQ(Sound().sfxChannel->OneShotCount(), 0u);
    EXPECT_EQ(Lines("\"Click\"", "\"silent\":true"), 1);

    DeliverAll();
    Step(3);
    EXPECT_FALSE(Sound().musicChannel->IsPlaying())
        << "the music asked for before it came does not start late";
    Sound().PlaySFX(SFXType::Click);
    EXPECT_EQ(Sound().sfxChannel->OneShotCount(), 1u);
    // Two in all: the silent click from before the delivery is traced as a one-shot too, and the
    // audible one adds the second.
    EXPECT_EQ(Lines("\"Click\"", "oneshot"), 2);
    EXPECT_EQ(Lines("\"Click\"", "\"silent\":true"), 1) << "the second click was heard";
    Sound().PlayMusic();
    EXPECT_TRUE(Sound().musicChannel->IsPlaying());
    EXPECT_EQ(Lines("\"music\"", "\"silent\":true"), silentMusic) << "the music now sounds";
}

// Background music is not an answer to a touch: a child's first visit must not stay without it.
class LateMusic : public LateSounds, public ::testing::WithParamInterface<bool> {};

TEST_P(LateMusic, StartsWhenItArrivesIfItIsOn) {
    bool on = GetParam();
    // Set before the clips come, because the arrival has to respect the choice already made.
    Sound().SetMusicState(on);
    DeliverAll();
    // Starts traced so far, among them any silent one from the game's beginning, are subtracted
    // below so that what MusicArrived adds is counted alone.
    int starts = Lines("\"music\"", "\"start\"");
    Sound().MusicArrived();
    EXPECT_EQ(Sound().musicChannel->IsPlaying(), on);
    // A repeated call must leave playing music as it is: with music on the difference stays 1,
    // with music off it stays 0.
    Sound().MusicArrived();
    EXPECT_EQ(Lines("\"music\"", "\"start\"") - starts, on ? 1 : 0) << "once as it came, not again";
}

INSTANTIATE_TEST_SUITE_P(Game, LateMusic, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& caseInfo) {
                             return std::string(caseInfo.param ? "SwitchedOn" : "SwitchedOff");
                         });

}  // namespace
