// The browser's entry point: renders the sounds and builds the game on the heap, then lets the
// page's animation frame drive one frame at a time; main returns at once and the page keeps the
// game alive.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "ContentPaths.h"
#include "Options.h"
#include "SoundBaker.h"
#include "WindowRunner.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "game/GameAssembly.h"
#include "game/JourneyTable.h"
#include "runtime/Engine.h"
#include "runtime/Script.h"
#include "runtime/ScriptRunner.h"

extern "C" void mj_web_loading(int done, int total);  // web/library.js

namespace {

struct WebGame {
    explicit WebGame(const mj::Options& options) : engine(mj::ApplicationConfig(options)) {
        engine.LoadScene();
        const mj::JourneyStep* start = mj::FindStep(mj::Journey(), options.start);
        if (!start) start = mj::FindStep(mj::Journey(), "MainMenuState");
        engine.SetGame(std::make_unique<mj::GameAssembly>(engine.Ads(), start->stop));
        runner = std::make_unique<mj::WindowRunner>(engine, options);
    }
    mj::Engine engine;
    std::unique_ptr<mj::WindowRunner> runner;
};

// Lives as long as the page: first the sounds are rendered, one recipe a frame, then the game runs.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct WebPage {
    mj::Options options;
    Insets insets;
    // The screen size the safe area was last worked out for; 0 until the insets change.
    int safeWidth = 0, safeHeight = 0;
    std::unique_ptr<mj::SoundBaker> baker;
    std::unique_ptr<WebGame> game;
};

std::unique_ptr<WebPage> page;

void Stop(const char* why) {
    std::fprintf(stderr, "moonjourney: %s\n", why);
    emscripten_cancel_main_loop();
    page.reset();
}

void Load() {
    bool more = page->baker->Step();
    mj_web_loading(page->baker->Done(), page->baker->Total() + 1);
    if (more) return;
    page->baker.reset();
    page->game = std::make_unique<WebGame>(page->options);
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
        if (page->baker) return Load();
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
        mj::ContentPaths paths = mj::FindContentPaths(mj::ExecutableDir());
        page->baker = std::make_unique<mj::SoundBaker>(
            std::filesystem::path(paths.assetsDir) / "sounds/recipes", paths.soundsDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonjourney: %s\n", e.what());
        return 1;
    }
    emscripten_set_main_loop(OneFrame, 0, 0);
    return 0;
}
