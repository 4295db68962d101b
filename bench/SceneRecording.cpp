#include "SceneRecording.h"

#include <filesystem>
#include <stdexcept>

#include "bot/AutoplayBot.h"
#include "game/GameAssembly.h"
#include "scenes/engineering/EngineeringController.h"
#include "shell/GameManager.h"
#include "shell/StateController.h"

namespace mj {

namespace {

constexpr float STEP = 1.0f / 30.0f;
constexpr float GIVE_UP_SECONDS = 300;
// Past the scene's fade-in, before the bot's earliest press in the menu.
constexpr float MENU_AT = 1.4f;
constexpr float HANGAR_SETTLED = 2.0f;
constexpr int TANK_FRAMES_IN = 15;
constexpr const char* CAROUSEL = "UI/EngineeringPage/SafeArea/ScrollInput";

const EngineeringController* Hangar() {
    GameManager* game = GameManager::Instance;
    if (!game || game->CurrentStateName() != "EngineeringState") return nullptr;
    return dynamic_cast<const EngineeringController*>(game->stateController->CurrentController());
}

}  // namespace

SceneRecording::SceneRecording(int width, int height) : _width(width), _height(height) {
    _dataDir = (std::filesystem::temp_directory_path() / "mj_bench_replay").string();
    EngineConfig config;
    config.assetsDir = MJ_ASSETS_DIR;
    config.extraSoundDirs.push_back(MJ_GENERATED_SOUNDS_DIR);
    config.fontFile = MJ_FONT_FILE;
    config.dataDir = _dataDir;
    config.width = width;
    config.height = height;
    _engine = std::make_unique<Engine>(config);
    _engine->LoadScene();
    _engine->SetGame(std::make_unique<GameAssembly>(_engine->Ads()));
    Play();
}

SceneRecording::~SceneRecording() {
    _engine.reset();
    std::error_code error;
    std::filesystem::remove_all(_dataDir, error);
}

const RenderQueue& SceneRecording::Moment(const std::string& name) const {
    for (const auto& k : _kept)
        if (k.name == name) return k.queue;
    throw std::runtime_error("no recorded moment " + name);
}

void SceneRecording::Keep(const char* name) {
    _kept.push_back({name, {}});
    _engine->Collect(_kept.back().queue);
}

bool SceneRecording::Kept(const char* name) const {
    for (const auto& k : _kept)
        if (k.name == name) return true;
    return false;
}

// Steps the game with the bot until every moment is kept.
void SceneRecording::Play() {
    AutoplayBot bot(*_engine, 1);
    std::string state;
    float inState = 0;
    int tankFrames = 0;
    for (float t = 0; _kept.size() < std::size(MOMENTS); t += STEP) {
        if (t > GIVE_UP_SECONDS) throw std::runtime_error("the bot never reached every moment to record");
        bot.Step(STEP);
        _engine->Frame(STEP);
        std::string now = GameManager::Instance->CurrentStateName();
        inState = now == state ? inState + STEP : 0;
        state = now;
        if (state == "MainMenuState" && inState >= MENU_AT && !Kept("menu")) Keep("menu");
        const EngineeringController* hangar = Hangar();
        if (!hangar || inState < HANGAR_SETTLED) continue;
        Node* carousel = _engine->GetScene().Root().Find(CAROUSEL);
        bool browsing = carousel && carousel->ActiveInHierarchy();
        size_t waiting = hangar->ContoursWaiting();
        if (browsing && !Kept("carousel")) Keep("carousel");
        if (!browsing && waiting > 2 && int(waiting) <= hangar->ElementsCount() / 2 && !Kept("assembly"))
            Keep("assembly");
        if (!browsing && waiting == 0 && Kept("assembly") && ++tankFrames == TANK_FRAMES_IN) Keep("tank");
    }
}

}  // namespace mj
