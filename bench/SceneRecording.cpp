#include "SceneRecording.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "bot/AutoplayBot.h"
#include "game/GameAssembly.h"
#include "scenes/engineering/EngineeringController.h"
#include "shell/GameManager.h"
#include "shell/StateController.h"
#include "ui/Image.h"

namespace mj {

namespace {

constexpr float STEP = 1.0f / 30.0f;
constexpr float GIVE_UP_SECONDS = 900;
constexpr int TANK_FRAMES_IN = 15;
constexpr const char* CAROUSEL = "UI/EngineeringPage/SafeArea/ScrollInput";
constexpr const char* FADE = "UI/FadePlaceholder";
constexpr const char* AD = "AdsOverlay/Interstitial";
// The menu's fade-in about half way: the one moment that draws the translucent fade.
constexpr float MIDFADE_BELOW = 0.5f;

// A later scene's moment: its state and how long after the screen has cleared (its fade-in over and
// no advertisement card over it). The bot acts no sooner than 3 s into a scene, and its fade takes
// 2.4 s, so half a second is still untouched; the flight waits longer, for asteroids and coins to
// come on screen.
struct LaterMoment {
    const char* name;
    const char* state;
    float afterClear;
};
constexpr LaterMoment LATER[] = {
    {"school", "SchoolState", 0.5f},         {"gym", "GymState", 0.5f},
    {"dressing", "DressingState", 0.5f},     {"post", "CommandPostState", 0.5f},
    {"cosmodrome", "CosmodromeState", 0.5f}, {"space", "SpaceState", 3.0f},
    {"planet", "PlanetState", 0.5f},
};

const EngineeringController* Hangar() {
    GameManager* game = GameManager::Instance;
    if (!game || game->CurrentStateName() != "EngineeringState") return nullptr;
    return dynamic_cast<const EngineeringController*>(game->stateController->CurrentController());
}

}  // namespace

SceneRecording::SceneRecording(int width, int height) : _width(width), _height(height) {
    // Its own folder, so that a run beside another starts from the same fresh profile.
    std::string folder = "mj_bench_replay_" + std::to_string(getpid());
    _dataDir = (std::filesystem::temp_directory_path() / folder).string();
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
    if (Kept(name)) return;
    _kept.push_back({name, {}});
    _engine->Collect(_kept.back().queue);
}

bool SceneRecording::Kept(const char* name) const {
    for (const auto& k : _kept)
        if (k.name == name) return true;
    return false;
}

std::string SceneRecording::Missing() const {
    std::string names;
    for (const char* name : MOMENTS)
        if (!Kept(name)) names += std::string(names.empty() ? "" : ", ") + name;
    return names;
}

// The full-screen fade's opacity: 0 once a scene has faded in.
float SceneRecording::FadeAlpha() {
    Node* fade = _engine->GetScene().Root().Find(FADE);
    auto* image = fade ? fade->GetComponent<Image>() : nullptr;
    if (!image) throw std::runtime_error(std::string("the recording needs ") + FADE);
    return image->color.a;
}

// Steps the game with the bot until every moment is kept.
void SceneRecording::Play() {
    AutoplayBot bot(*_engine, 1);
    std::string state;
    float sinceClear = 0;
    for (float t = 0; _kept.size() < std::size(MOMENTS); t += STEP) {
        if (t > GIVE_UP_SECONDS) throw std::runtime_error("the bot never reached the moments " + Missing());
        bot.Step(STEP);
        _engine->Frame(STEP);
        std::string now = GameManager::Instance->CurrentStateName();
        float fade = FadeAlpha();
        Node* ad = _engine->GetScene().Root().Find(AD);
        bool clear = fade == 0 && !(ad && ad->ActiveSelf());
        sinceClear = now == state && clear ? sinceClear + STEP : 0;
        state = now;
        KeepMenu(state, fade, clear);
        if (!clear) continue;
        KeepHangar(sinceClear);
        KeepLaterScene(state, sinceClear);
    }
}

// Half faded in, then at the first clear frame: the bot may press play at once after it.
void SceneRecording::KeepMenu(const std::string& state, float fade, bool clear) {
    if (state != "MainMenuState") return;
    if (fade > 0 && fade < MIDFADE_BELOW) Keep("menu_midfade");
    if (clear && Kept("menu_midfade")) Keep("menu");
}

void SceneRecording::KeepHangar(float sinceClear) {
    const EngineeringController* hangar = Hangar();
    if (!hangar || sinceClear <= 0) return;
    Node* carousel = _engine->GetScene().Root().Find(CAROUSEL);
    bool browsing = carousel && carousel->ActiveInHierarchy();
    size_t waiting = hangar->ContoursWaiting();
    if (browsing) Keep("carousel");
    if (!browsing && waiting > 2 && int(waiting) <= hangar->ElementsCount() / 2) Keep("assembly");
    if (!browsing && waiting == 0 && Kept("assembly") && ++_tankFrames == TANK_FRAMES_IN) Keep("tank");
}

void SceneRecording::KeepLaterScene(const std::string& state, float sinceClear) {
    for (const LaterMoment& moment : LATER)
        if (state == moment.state && sinceClear >= moment.afterClear) Keep(moment.name);
}

}  // namespace mj
