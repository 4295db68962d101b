#include "HeadlessRunner.h"

#include <cstdio>
#include <filesystem>

#include "FrameStats.h"
#include "LiveCounts.h"
#include "OutputFiles.h"
#include "StartCover.h"
#include "TitleScreen.h"
#include "audio/WavWriter.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"

namespace mj {

namespace {
constexpr int FPS = 30;
constexpr float STEP = 1.0f / FPS;
constexpr int AUDIO_FRAMES_PER_STEP = 44100 / FPS;
// Without a script or a time limit a headless run shows a few seconds and stops.
constexpr float DEFAULT_SECONDS = 10.0f;
constexpr double COUNTS_PERIOD = 10;
}  // namespace

HeadlessRunner::HeadlessRunner(Engine& engine, const Options& options)
    : _engine(engine),
      _options(options),
      _target(std::make_unique<OffscreenTarget>(options.width, options.height)),
      _renderer(std::make_unique<SceneRenderer>(_target->Renderer(), engine.GetCamera(), options.width,
                                                options.height, engine.Config().fontFile)),
      _title(std::make_unique<TitleScreen>(_target->Renderer(), engine.Config().assetsDir)),
      _audio(size_t(AUDIO_FRAMES_PER_STEP) * 2) {
    if (!options.script.empty())
        _script = std::make_unique<ScriptRunner>(LoadScript(options.script), options.script);
    if (options.autoplay) _bot = std::make_unique<AutoplayBot>(engine, options.seed);
    if (options.toddler) _toddler = std::make_unique<RandomToddler>(options.seed);
    if (!options.audioOut.empty()) _wav = std::make_unique<WavWriter>(options.audioOut, 44100);
    if (!options.screenshotDir.empty()) MakeOutputFolder("--screenshot-dir", options.screenshotDir);
    if (!options.frameStats.empty()) _stats = std::make_unique<FrameStats>(options.frameStats);
}

HeadlessRunner::~HeadlessRunner() = default;

std::optional<Vec2> HeadlessRunner::NodeScreenPosition(const std::string& path) {
    return _engine.NodeScreenPosition(path);
}

std::string HeadlessRunner::CurrentState() {
    Game* game = _engine.GetGame();
    return game ? game->CurrentStateName() : std::string();
}

// The target's renderer is remade on a resize, so the renderer lets go of its textures first.
void HeadlessRunner::Resize(int width, int height) {
    _renderer->SetRenderer(nullptr);
    _target->Resize(width, height);
    _renderer->SetRenderer(_target->Renderer());
    if (_title) _title->SetRenderer(_target->Renderer());
    _renderer->SetOutputSize(width, height);
    _engine.Resize(width, height);
}

bool HeadlessRunner::Finished() const {
    if (_quit) return true;
    double now = _engine.GetTime().unscaledTime;
    if (_options.maxSeconds > 0) return now + 1e-6 >= _options.maxSeconds;
    if (_script) return _script->Done();
    return !_options.autoplay && now + 1e-6 >= DEFAULT_SECONDS;
}

void HeadlessRunner::StepAudio() {
    _engine.Audio().Render(_audio.data(), AUDIO_FRAMES_PER_STEP);
    if (_wav) _wav->Append(_audio.data(), AUDIO_FRAMES_PER_STEP);
}

// The draw list and its drawing both count as the frame's rendering.
void HeadlessRunner::Draw() {
    double start = CpuMilliseconds();
    _engine.Collect(_queue);
    ShowTitleInCover();
    _renderer->Render(_queue);
    _drawn = true;
    if (_stats) _stats->Rendered(CpuMilliseconds() - start);
}

// The start-up's cover shows the title until it first clears.
void HeadlessRunner::ShowTitleInCover() {
    if (_title && CoverOpacity(_engine) <= 0) _title.reset();
    _renderer->SetCoverPicture(_title ? _title->CoverPicture(_target->Width(), _target->Height()) : nullptr);
}

void HeadlessRunner::Step() {
    double start = CpuMilliseconds();
    _engine.Frame(STEP);
    EndStep(start);
}

// Behind a switch's opaque cover the game, its script and its bot stand still while the next
// scene's pictures are made, a frame's share at a time; the sound and the drawing go on.
bool HeadlessRunner::Hold() {
    double start = CpuMilliseconds();
    if (!_renderer->PrepareSome()) return false;
    EndStep(start);
    return true;
}

void HeadlessRunner::EndStep(double start) {
    _drawn = false;
    if (_stats) _stats->Frame(CurrentState(), CpuMilliseconds() - start);
    StepAudio();
    if (_options.renderEveryFrame) Draw();
    SaveShots();
}

void HeadlessRunner::SaveShots() {
    if (_shots.empty()) return;
    if (!_drawn) Draw();
    for (const auto& name : _shots) {
        if (_options.screenshotDir.empty()) continue;
        std::string path = (std::filesystem::path(_options.screenshotDir) / (name + ".png")).string();
        if (!_target->SavePng(path)) FailToWrite("--screenshot-dir", path, SDL_GetError());
    }
    _shots.clear();
}

// The toddler's move this frame; true while the game is away in the background, when no frame runs.
bool HeadlessRunner::Disturb() {
    if (!_toddler) return false;
    if (auto move = _toddler->Step(*this, _bot && _bot->Busy()))
        _engine.GetTrace().Emit(TraceRecord("toddler").Add("move", MoveName(*move)));
    return _toddler->Away();
}

// Every COUNTS_PERIOD game seconds, and once in each menu visit as the cover clears after the
// switch: the scene left behind is disposed by then, and no child has touched the menu yet.
void HeadlessRunner::CountNow() {
    if (!_options.traceCounts) return;
    std::string state = CurrentState();
    if (state != _countedState) {
        _countedState = state;
        _menuCover = MenuCover::Switching;
    }
    float cover = CoverOpacity(_engine);
    if (_menuCover == MenuCover::Switching && cover > 0.5f) _menuCover = MenuCover::Covered;
    if (_menuCover == MenuCover::Covered && cover <= 0.01f && state == "MainMenuState") {
        _menuCover = MenuCover::Counted;
        _engine.GetTrace().Emit(LiveCounts(_engine, *_renderer, "menu"));
    }
    double now = _engine.GetTime().unscaledTime;
    if (now + 1e-6 < _nextCounts) return;
    _nextCounts = now + COUNTS_PERIOD;
    _engine.GetTrace().Emit(LiveCounts(_engine, *_renderer, "tick"));
}

int HeadlessRunner::Run() {
    while (!Finished()) {
        if (Disturb()) continue;
        if (Hold()) continue;
        if (_script) _script->Step(STEP, *this);
        if (_quit) break;
        if (_bot && !(_toddler && _toddler->Busy())) _bot->Step(STEP);
        Step();
        CountNow();
    }
    if (_options.traceCounts) _engine.GetTrace().Emit(LiveCounts(_engine, *_renderer, "end"));
    if (!_options.screenshotDir.empty()) {
        _shots.push_back("final");
        SaveShots();
    }
    if (_stats) _stats->Finish();
    _engine.Quit();
    return 0;
}

}  // namespace mj
