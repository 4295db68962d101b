// The browser's entry point: sets the sounds going beside the game (web/sounds.js), builds the game
// on the heap in the first frame, then lets the page's animation frame drive one frame at a time;
// main returns at once and the page keeps the game alive.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "ContentPaths.h"
#include "Options.h"
#include "WindowRunner.h"
#include "audio/AudioClip.h"
#include "content/LateClips.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "game/GameAssembly.h"
#include "game/JourneyTable.h"
#include "runtime/Engine.h"
#include "runtime/Script.h"
#include "runtime/ScriptRunner.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

// web/library.js
extern "C" void mj_web_loading(int done, int total);
extern "C" void mj_web_sounds_start(const char* version, const char* names, const char* recipesDir);
extern "C" int mj_web_sounds_looked_up();

namespace {

// The menu's sounds come first: its engine hum and the button's click are short, the music long.
const std::vector<std::string> MENU_SOUNDS{"RocketEngine1", "Click", "Music"};
// The game starts once the browser's cache has answered for the sounds kept from an earlier visit
// (a few frames), so that the music asked for at the start is there; never later than this.
constexpr double KEPT_SOUNDS_WAIT_MS = 600;

// Every clip arrives later, from the sound workers or the browser's cache; none is on the disk.
mj::EngineConfig WebConfig(const mj::Options& options, std::shared_ptr<const mj::LateClips> sounds) {
    mj::EngineConfig config = mj::ApplicationConfig(options);
    config.extraSoundDirs.clear();
    config.lateClips = std::move(sounds);
    return config;
}

struct WebGame {
    WebGame(const mj::Options& options, std::shared_ptr<const mj::LateClips> sounds)
        : engine(WebConfig(options, std::move(sounds))) {
        engine.LoadScene();
        const mj::JourneyStep* start = mj::FindStep(mj::Journey(), options.start);
        if (!start) start = mj::FindStep(mj::Journey(), "MainMenuState");
        engine.SetGame(std::make_unique<mj::GameAssembly>(engine.Ads(), start->stop));
        runner = std::make_unique<mj::WindowRunner>(engine, options);
    }
    mj::Engine engine;
    std::unique_ptr<mj::WindowRunner> runner;
};

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Lives as long as the page: the game is built in the first frame and runs from the next.
struct WebPage {
    mj::Options options;
    Insets insets;
    // The screen size the safe area was last worked out for; 0 until the insets change.
    int safeWidth = 0, safeHeight = 0;
    std::shared_ptr<mj::LateClips> sounds;
    double soundsStartedMs = 0;
    std::unique_ptr<WebGame> game;
};

std::unique_ptr<WebPage> page;

void Stop(const char* why) {
    std::fprintf(stderr, "moonjourney: %s\n", why);
    emscripten_cancel_main_loop();
    page.reset();
}

// The recipes' names (every .json beside them but the order and the roles), the menu's first.
std::vector<std::string> SoundNames(const std::filesystem::path& recipesDir) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(recipesDir, error)) {
        std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".json" && file != "order.json" && file != "roles.json")
            found.push_back(entry.path().stem().string());
    }
    std::sort(found.begin(), found.end());
    auto isMenu = [](const std::string& name) {
        return std::find(MENU_SOUNDS.begin(), MENU_SOUNDS.end(), name) != MENU_SOUNDS.end();
    };
    std::vector<std::string> names;
    for (const auto& name : MENU_SOUNDS)
        if (std::binary_search(found.begin(), found.end(), name)) names.push_back(name);
    std::copy_if(found.begin(), found.end(), std::back_inserter(names),
                 [&](const auto& n) { return !isMenu(n); });
    return names;
}

void StartSounds(const std::filesystem::path& recipesDir) {
    std::vector<std::string> names = SoundNames(recipesDir);
    page->sounds = std::make_shared<mj::LateClips>(names);
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ",") + name;
    mj_web_sounds_start(MJ_SOUND_SYNTH_VERSION, list.c_str(), recipesDir.string().c_str());
    page->soundsStartedMs = emscripten_get_now();
}

bool WaitingForKeptSounds() {
    return !mj_web_sounds_looked_up() && emscripten_get_now() - page->soundsStartedMs < KEPT_SOUNDS_WAIT_MS;
}

void StartGame() {
    page->game = std::make_unique<WebGame>(page->options, page->sounds);
    mj_web_loading(1, 1);
}

// The insets in CSS pixels become the screen's safe area in its output pixels; worked out again
// whenever the insets or the screen's size change, so a resize or a turn of the device is followed.
void ApplySafeArea(mj::Screen& screen, const Insets& in) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0 || cssHeight <= 0 || (in.left <= 0 && in.top <= 0 && in.right <= 0 && in.bottom <= 0)) {
        screen.ClearSafeArea();
        return;
    }
    float sx = float(screen.Width() / cssWidth), sy = float(screen.Height() / cssHeight);
    float x = in.left * sx, y = in.bottom * sy;
    screen.SetSafeArea(
        {x, y, float(screen.Width()) - x - in.right * sx, float(screen.Height()) - y - in.top * sy});
}

void OneFrame() {
    try {
        if (!page->game) {
            if (!WaitingForKeptSounds()) StartGame();
            return;
        }
        mj::Screen& screen = page->game->engine.GetScreen();
        if (screen.Width() != page->safeWidth || screen.Height() != page->safeHeight) {
            ApplySafeArea(screen, page->insets);
            page->safeWidth = screen.Width();
            page->safeHeight = screen.Height();
        }
        if (!page->game->runner->Frame()) Stop("the game ended");
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

}  // namespace

// A clip from the sound workers or the browser's cache, as a WAV file: 1 when the game has it
// now, 0 when the file is no clip it can read (the page then renders it again).
extern "C" EMSCRIPTEN_KEEPALIVE int mj_web_clip_ready(const char* name, const char* wavPath) {
    if (!page || !page->sounds) return 0;
    try {
        std::shared_ptr<mj::AudioClip> clip = mj::AudioClip::LoadWav(wavPath);
        bool delivered = page->sounds->Deliver(name, std::move(*clip));
        if (delivered && std::string(name) == mj::SoundManager::MUSIC_CLIP && mj::GameManager::Instance)
            mj::GameManager::Instance->soundManager->MusicArrived();
        return delivered || page->sounds->Ready(name) ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonjourney: the sound %s: %s\n", name, e.what());
        return 0;
    }
}

// The page pauses the game while the device is upright or the tab is hidden, the way the window
// pauses when it loses focus.
extern "C" EMSCRIPTEN_KEEPALIVE void mj_web_set_paused(int paused) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = paused ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
}

// The browser's safe area: how far the notch and rounded corners reach in from each edge, in CSS
// pixels; the game keeps its buttons clear of them from the next frame on.
extern "C" EMSCRIPTEN_KEEPALIVE void mj_web_set_safe_area(double left, double top, double right,
                                                          double bottom) {
    if (!page) return;
    page->insets = {float(left), float(top), float(right), float(bottom)};
    page->safeWidth = page->safeHeight = 0;
}

// Where a node is on the canvas, "x,y" in output pixels (origin bottom-left), or "" when it is not
// there; the browser test touches nodes through this, as scripts do with @paths, and may hold a
// part below the finger the same way ("Path/To/Node+0,-2", world units).
extern "C" EMSCRIPTEN_KEEPALIVE const char* mj_web_node_position(const char* point) {
    static std::string answer;
    answer.clear();
    if (!page || !page->game) return answer.c_str();
    try {
        if (std::optional<mj::Vec2> p = mj::ScreenPointOf(mj::ParseNodePoint(point), *page->game->runner))
            answer = std::to_string(p->x) + "," + std::to_string(p->y);
    } catch (const mj::ScriptError& e) {
        std::fprintf(stderr, "moonjourney: %s\n", e.what());
    }
    return answer.c_str();
}

// The names of a node's active children, comma-separated ("" when it is not there), so the browser
// test finds the rocket shown and the outline offered as the bot does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mj_web_active_children(const char* path) {
    static std::string answer;
    answer.clear();
    if (!page || !page->game) return answer.c_str();
    const mj::Node* node = page->game->engine.GetScene().Root().Find(path);
    if (!node || !node->ActiveInHierarchy()) return answer.c_str();
    for (const auto& child : node->Children()) {
        if (!child->ActiveSelf()) continue;
        if (!answer.empty()) answer += ",";
        answer += child->name;
    }
    return answer.c_str();
}

int main(int argc, char** argv) {
    try {
        page = std::make_unique<WebPage>();
        page->options = mj::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        page->options.ads = page->options.ads && MJ_ADS;  // tools/web.sh builds the site ad-free
        mj::ContentPaths paths = mj::FindContentPaths(mj::ExecutableDir());
        StartSounds(std::filesystem::path(paths.assetsDir) / "sounds/recipes");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonjourney: %s\n", e.what());
        return 1;
    }
    emscripten_set_main_loop(OneFrame, 0, 0);
    return 0;
}
