/*
 * Copies the real content into a temporary folder, damages it there, loads it into an engine and
 * checks what CheckGameContent reports. A test calls Rename or edits a scene file first and Load
 * afterwards, so that the engine reads the altered files. The undamaged copy must give an empty
 * report. The parameterised test also builds the game at the journey's stops, to show that playing
 * the content names the same missing node as the check does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ContentError.h"
#include "content_temp_assets.h"
#include "game/GameAssembly.h"
#include "game/GameContentCheck.h"
#include "game/JourneyTable.h"
#include "runtime/Engine.h"
#include "shell/GameManager.h"

using namespace mj;
namespace fs = std::filesystem;

namespace {

// A node renamed in a copy of the real content, and the path every report must name.
struct Broken {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    const char* file;
    const char* node;
    // Searched for as plain text, quotes included. Quotes at both ends pin the whole path; a
    // missing closing quote lets longer paths match too, and a missing opening quote, as in
    // "/HomeButton\"", accepts the node under any parent.
    const char* mustName;
};

const Broken BROKEN[] = {
    {"MenuStars", "states/main_menu.json", "Stars", "\"States/MainMenu/Stars\""},
    {"PlayButton", "ui/main_page.json", "PlayButton", "\"UI/MainPage/SaveArea/PlayButton\""},
    {"SchoolPage", "ui/school_page.json", "SchoolPage", "\"UI/SchoolPage"},
    {"SchoolFigure", "states/school.json", "Cat2", "\"States/School/Cats/Cat2\""},
    {"AnimalButton", "ui/school_page.json", "Monkey",
     "\"UI/SchoolPage/SafeArea/AstronautTypeSelect/Monkey\""},
    {"CoinLabel", "ui/space_page.json", "Counter", "\"UI/SpacePage/CoinCounter/Counter\""},
    {"HomeButton", "ui/home_button.json", "HomeButton", "/HomeButton\""},
    {"EffectsChannel", "sound.json", "ReservSFX", "\"SoundManager/ReservSFX\""},
    {"HoseHolder", "states/engineering_hangar.json", "LeftPipeHolder",
     "\"States/EngineeringHangar/LeftPipeHolder\""},
    {"HandHolder", "hand.json", "HandHolder", "\"HandHolder\""},
    {"Fade", "ui/ui.json", "FadePlaceholder", "\"UI/FadePlaceholder\""},
    {"AsteroidTemplate", "content_holder.json", "Asteroid3", "\"ContentHolder/Asteroid3\""},
    {"GymRunner", "states/gym.json", "Astronaut", "\"States/Gym/Astronaut\""},
    {"GymRunnerHand", "states/gym.json", "Brush", "\"States/Gym/Astronaut/HandLeft/LowerHand/Brush\""},
    {"DressingPiece", "states/dressing_room.json", "Monitor", "\"States/DressingRoom/Clothes/Monitor\""},
    // The saved animal is dressed by name: a renamed variant is missing, never another one shown.
    {"GymPawVariant", "states/gym.json", "Cat2", "\"States/Gym/Astronaut/HandLeft/LowerHand/Brush/Cat2\""},
    {"DressingHeadVariant", "states/dressing_room.json", "Cat2", "/Head/Cat2\""},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Broken; otherwise a failing case would print as raw bytes.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

// The real content copied to a temporary folder, where a test may damage it.
class ContentCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the recursive option the subfolders, and the scene files in them, would be left
        // behind.
        fs::copy(MJ_ASSETS_DIR, assets.Dir(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override { engine.reset(); }

    void Rename(const std::string& file, const std::string& from, const std::string& to) {
        // A table entry that no longer matches the content fails here, instead of leaving the copy
        // undamaged. A failed ASSERT returns from this helper but does not stop the test that
        // called it.
        ASSERT_TRUE(mj::testing::RenameFirstNode(assets.PathOf("scene/" + file), from, to))
            << from << " is not named in " << file;
    }

    void Load() {
        EngineConfig config;
        config.assetsDir = assets.Dir();
        config.extraSoundDirs.push_back(MJ_GENERATED_SOUNDS_DIR);
        config.dataDir = data.Dir();
        engine = std::make_unique<Engine>(config);
        engine->LoadScene();
    }

    // One miss to a line. An empty list gives an empty string, so comparing with "" both tests for
    // no misses and prints the whole list when there are some.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (auto& l : lines) all += l + "\n";
        return all;
    }

    mj::testing::TempAssets assets, data;
    // Declared after the folders it was given, so the engine goes before they do even without
    // TearDown.
    std::unique_ptr<Engine> engine;
};

class BrokenContent : public ContentCopy, public ::testing::WithParamInterface<Broken> {};

}  // namespace

TEST_F(ContentCopy, TheRealContentHasEverythingTheCodeNeeds) {
    Load();
    EXPECT_EQ(Joined(CheckGameContent(engine->Ads())), "");
    EXPECT_EQ(GameManager::Instance, nullptr) << "the check leaves no game behind";
}

TEST_F(ContentCopy, ACheckListsEveryMissAtOnce) {
    // The two misses lie in different state files, so a check that stopped at its first find would
    // report one and fail the other expectation.
    Rename("states/main_menu.json", "Stars", "Starz");
    Rename("states/engineering_hangar.json", "RightPipe", "RightPip");
    Load();
    std::string report = Joined(CheckGameContent(engine->Ads()));
    EXPECT_NE(report.find("\"States/MainMenu/Stars\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"States/EngineeringHangar/RightPipe\""), std::string::npos) << report;
}

TEST_F(ContentCopy, ATagOfNoPageIsAnError) {
    // One renaming gives two errors: the tagged node now has a name that belongs to no page, and
    // the page that should be there is missing.
    Rename("ui/command_post_page.json", "CommandPostPage", "CommandPage");
    Load();
    std::string report = Joined(CheckGameContent(engine->Ads()));
    EXPECT_NE(report.find("\"UI/CommandPage\": is tagged as a page"), std::string::npos) << report;
    EXPECT_NE(report.find("missing node \"UI/CommandPostPage\""), std::string::npos) << report;
}

// Two paws swapped in the scene data: each variant must show its own animal's sprites.
TEST_F(ContentCopy, AVariantShowingAnotherAnimalsSpriteIsReported) {
    std::string file = assets.PathOf("scene/states/gym.json");
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string content = text.str();
    // The quotes are part of the search, so a longer name that merely contains this one does not
    // match. Just the first occurrence of each is swapped.
    size_t cat = content.find("\"Cat2_HandLeft\""), dog = content.find("\"Dog1_HandLeft\"");
    ASSERT_NE(cat, std::string::npos);
    ASSERT_NE(dog, std::string::npos);
    // Both quoted names are 15 characters long, so this replacement moves nothing and the position
    // found for the other name still holds, whichever comes first.
    content.replace(cat, 15, "\"Dog1_HandLeft\"");
    content.replace(dog, 15, "\"Cat2_HandLeft\"");
    // The temporary stream closes at the end of the statement, which puts the text on disk before
    // Load reads it.
    std::ofstream(file, std::ios::binary) << content;
    Load();
    std::string report = Joined(CheckGameContent(engine->Ads()));
    EXPECT_NE(report.find("shows \"Cat2_HandLeft\", which is not one of Dog1's sprites"), std::string::npos)
        << report;
}

TEST_P(BrokenContent, TheCheckAndTheGameBothNameTheMissingNode) {
    const Broken& b = GetParam();
    Rename(b.file, b.node, std::string(b.node) + "Renamed");
    Load();
    std::string report = Joined(CheckGameContent(engine->Ads()));
    EXPECT_NE(report.find(b.mustName), std::string::npos) << report;

    // Playing the same content stops at the first miss, with no game left behind.
    std::string error;
    try {
        for (auto& step : Journey()) {
            // A fresh game for each stop, destroyed at the end of the pass before the next is
            // built. The miss may surface while the game is being built or in its first frame;
            // both are inside the try.
            GameAssembly game(engine->Ads(), step.stop);
            engine->Frame(1.0f / 30);
        }
    } catch (const ContentError& e) {
        error = e.what();
    }
    // If nothing was thrown, the error is still empty and this fails, so a game that plays on over
    // the missing node does not pass.
    EXPECT_NE(error.find(b.mustName), std::string::npos) << error;
    EXPECT_EQ(GameManager::Instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Nodes, BrokenContent, ::testing::ValuesIn(BROKEN),
                         [](const ::testing::TestParamInfo<Broken>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });
