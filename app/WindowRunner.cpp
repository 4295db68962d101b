#include "WindowRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "OutputFiles.h"
#include "StartCover.h"
#include "TitleScreen.h"
#include "WindowControls.h"
#include "backend/sdl/SdlAudioDevice.h"
#include "backend/sdl/SdlWindow.h"
#include "render/SceneRenderer.h"

namespace mj {

namespace {
constexpr float MAX_FRAME = 0.1f;  // after a stall the game slows down rather than jumps
// A size is kept once the player has stopped dragging the window's edge for this long.
constexpr uint64_t SIZE_SETTLED_MS = 1000;

// The browser's page decides the canvas's size; only the desktop keeps one.
constexpr bool KEEPS_WINDOW_SIZE =
#ifdef __EMSCRIPTEN__
    false;
#else
    true;
#endif
}  // namespace

WindowRunner::WindowRunner(Engine& engine, const Options& options)
    : WindowRunner(engine, options, OpenTitleWindow(options, engine.Config().assetsDir)) {}

WindowRunner::WindowRunner(Engine& engine, const Options& options, TitleWindow opened)
    : _engine(engine),
      _options(options),
      _window(std::move(opened.window)),
      _renderer(std::make_unique<SceneRenderer>(_window->Renderer(), engine.GetCamera(),
                                                _window->OutputWidth(), _window->OutputHeight(),
                                                engine.Config().fontFile)),
      _title(std::move(opened.title)),
      _startup(opened.startup),
      _audio(std::make_unique<SdlAudioDevice>(engine.Audio())) {
    _engine.Resize(_window->OutputWidth(), _window->OutputHeight());
    if (!options.script.empty())
        _script = std::make_unique<ScriptRunner>(LoadScript(options.script), options.script);
    if (options.autoplay) _bot = std::make_unique<AutoplayBot>(engine, options.seed);
    if (KEEPS_WINDOW_SIZE) _sizeMemory.emplace(engine.Prefs());
    _lastTicks = SDL_GetTicks64();
}

WindowRunner::~WindowRunner() = default;

std::string WindowRunner::CurrentState() {
    Game* game = _engine.GetGame();
    return game ? game->CurrentStateName() : std::string();
}

void WindowRunner::Resize(int width, int height) {
    SDL_SetWindowSize(SDL_RenderGetWindow(_window->Renderer()), width, height);
}

// Reads the frame just drawn, before it is presented.
void WindowRunner::SaveShots() {
    if (_shots.empty() || _options.screenshotDir.empty()) return _shots.clear();
    MakeOutputFolder("--screenshot-dir", _options.screenshotDir);
    int w = _window->OutputWidth(), h = _window->OutputHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s &&
        SDL_RenderReadPixels(_window->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
        for (const auto& name : _shots) {
            std::string path = (std::filesystem::path(_options.screenshotDir) / (name + ".png")).string();
            if (IMG_SavePNG(s, path.c_str()) != 0) {
                SDL_FreeSurface(s);
                FailToWrite("--screenshot-dir", path, SDL_GetError());
            }
        }
    if (s) SDL_FreeSurface(s);
    _shots.clear();
}

// The start-up's cover shows the title until it first clears; later switches fade through black.
bool WindowRunner::ShowTitleInCover() {
    if (_title && CoverOpacity(_engine) <= 0) _title.reset();
    _renderer->SetCoverPicture(_title ? _title->CoverPicture(_window->OutputWidth(), _window->OutputHeight())
                                      : nullptr);
    return _title != nullptr;
}

void WindowRunner::Handle(WindowInput input) {
    WindowAction action = DecideWindowAction(input, _window->IsFullscreen());
    if (action.fullscreen) _window->SetFullscreen(*action.fullscreen);
    if (action.quit) _quit = true;
}

// Only a window's own size is kept: full screen is the display's.
void WindowRunner::RememberSize(bool now) {
    if (!_sizeMemory || _window->IsFullscreen()) return;
    WindowSize size;
    _window->WindowSize(size.width, size.height);
    uint64_t ticks = SDL_GetTicks64();
    if (!(size == _sizeSeen)) {
        _sizeSeen = size;
        _sizeSeenTicks = ticks;
    }
    if (now || ticks - _sizeSeenTicks >= SIZE_SETTLED_MS) _sizeMemory->Remember(size);
}

float WindowRunner::MeasureFrame() {
    uint64_t now = SDL_GetTicks64();
    float dt = float(now - _lastTicks) / 1000.0f;
    _lastTicks = now;
    return std::min(dt, MAX_FRAME);
}

bool WindowRunner::Frame() {
    SdlWindow::Events events;
    _window->Poll(events);
    for (const auto& p : events.pointers) _engine.QueuePointer(p);
    for (WindowInput input : events.inputs) Handle(input);
    if (_quit) return false;
    if (events.paused && !_paused) {
        _paused = true;
        _audio->SetPaused(true);
    }
    if (events.resumed && _paused) {
        _paused = false;
        _audio->SetPaused(false);
        _lastTicks = SDL_GetTicks64();  // the time away does not count
    }
    if (_paused) return true;
    RememberSize(false);
    _engine.Resize(_window->OutputWidth(), _window->OutputHeight());
    _renderer->SetOutputSize(_window->OutputWidth(), _window->OutputHeight());
    float dt = MeasureFrame();
    // Behind a switch's opaque cover the game stands still while the next scene's pictures are
    // made, a frame's share at a time; the sound and the drawing go on.
    if (!_renderer->PrepareSome()) {
        if (_script) {
            _script->Step(dt, *this);  // a script error ends the run through main, like every other error
            if (_script->Done() && _options.maxSeconds <= 0) _quit = true;
        }
        if (_bot) _bot->Step(dt);
        _engine.Frame(dt);
    }
    _audio->Pump();
    _engine.Collect(_queue);
    bool title = ShowTitleInCover();
    _renderer->Render(_queue);
    SaveShots();
    _window->Present();
    _startup.Presented(CoverOpacity(_engine), title);
    if (_options.maxSeconds > 0 && _engine.GetTime().unscaledTime >= _options.maxSeconds) _quit = true;
    return !_quit;
}

int WindowRunner::Run() {
    const uint64_t frameMs = 1000 / uint64_t(std::max(1, _engine.GetTime().targetFrameRate));
    while (true) {
        uint64_t start = SDL_GetTicks64();
        if (!Frame()) break;
        if (_paused) {
            SDL_WaitEventTimeout(nullptr, 200);
            continue;
        }
        uint64_t spent = SDL_GetTicks64() - start;
        if (spent < frameMs) SDL_Delay(Uint32(frameMs - spent));
    }
    RememberSize(true);
    _engine.Quit();
    return 0;
}

}  // namespace mj
