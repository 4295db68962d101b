/*
 * Owns an SDL window and its renderer, and translates SDL's event queue into the game's own
 * events. Poll drains the queue, Handle sorts each event into window inputs, pause and resume
 * flags or pointer actions, and Pointer converts positions to output pixels before the filter
 * decides what is passed on. Events are only added to and flags only set, so the caller must
 * supply a fresh Events or clear the old one between polls.
 */
#include "SdlWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace mj {

namespace {

// The display the player is looking at: the one under the mouse pointer, else the first.
int CurrentDisplay() {
    // The global position and the display bounds share desktop coordinates, so they can be
    // compared directly. A pointer outside all bounds, or a failed bounds query, ends at display
    // 0.
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_Point pointer{x, y};
    for (int i = 0, count = SDL_GetNumVideoDisplays(); i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&pointer, &bounds)) return i;
    }
    return 0;
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullscreen) {
    // Each press must arrive once: no mouse events made from touches, nor the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Closing the window is a request the game answers (WindowInput), not an automatic quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    // Another window taking the focus pauses the game; it does not fold it away.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("can not open a window: ") + SDL_GetError());
    // Asked only after the video subsystem is up, since the display list does not exist before
    // that.
    int display = CurrentDisplay();
    // With high DPI allowed, the output can have more pixels than the window has points; Pointer
    // makes up for the difference.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(title.c_str(), int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                               int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)), width, height, flags);
    if (!_window) throw std::runtime_error(std::string("can not open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(_window, 320, 240);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    // Software rendering is the fallback where no accelerated renderer can be made.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) throw std::runtime_error(std::string("can not draw in the window: ") + SDL_GetError());
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::OutputWidth() const {
    int w = 0, h = 0;
    // Asked afresh on each call, so a resize or a move to a display of another density shows at
    // once. If the query fails, the result stays 0.
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlWindow::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlWindow::Poll(Events& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, events);
}

void SdlWindow::Handle(const SDL_Event& e, Events& events) {
    using K = PointerEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            events.inputs.push_back(WindowInput::EndRequest);
            break;
        case SDL_KEYDOWN:
            // A held key repeats its key-down; dropping the repeats gives one input per press, so
            // holding F11 does not send a stream of them.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) events.inputs.push_back(WindowInput::FullscreenKey);
            if (e.key.keysym.sym == SDLK_ESCAPE) events.inputs.push_back(WindowInput::EscapeKey);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        // Both background events set the same flag, so it does no harm when the two arrive one
        // after the other.
        case SDL_APP_DIDENTERBACKGROUND:
            events.paused = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.resumed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.inputs.push_back(WindowInput::CloseRequest);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                events.paused = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                events.resumed = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL made from a touch are dropped here as well, because the finger
            // events already carry that touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Pointer(PointerFilter::MOUSE, e.type == SDL_MOUSEBUTTONDOWN ? K::Down : K::Up, float(e.button.x),
                    float(e.button.y), false, events);
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is mere hovering and makes no pointer event.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            Pointer(PointerFilter::MOUSE, K::Move, float(e.motion.x), float(e.motion.y), false, events);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions go on as fractions of the window, hence the true passed as
            // normalised below.
            K kind = e.type == SDL_FINGERDOWN ? K::Down : e.type == SDL_FINGERUP ? K::Up : K::Move;
            Pointer(int64_t(e.tfinger.fingerId), kind, e.tfinger.x, e.tfinger.y, true, events);
            break;
        }
        default:
            break;
    }
    // The release of a press may never arrive once the window is away, so the press under way is
    // cancelled. The flag is tested after every event, not just the one that set it, so a press
    // later in the same batch reaches Cancel too.
    if (events.paused)
        if (auto cancel = _filter.Cancel()) events.pointers.push_back(*cancel);
}

void SdlWindow::Pointer(int64_t id, PointerEvent::Kind kind, float x, float y, bool normalised,
                        Events& events) {
    // Starting at 1 keeps the divisions below valid if SDL leaves the values untouched.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    float ow = float(OutputWidth()), oh = float(OutputHeight());
    // Touch comes as 0..1 of the window, the mouse in window points; both become output pixels, y up.
    float px = normalised ? x * ow : x * ow / float(ww);
    // With a window of 800x600 points and an output of 1600x1200 pixels, a mouse at (100, 150)
    // becomes (200, 300), then (200, 900) once y is flipped. A touch at (0.25, 0.25) becomes (400,
    // 900).
    float py = normalised ? y * oh : y * oh / float(wh);
    if (auto ev = _filter.Filter(id, kind, {px, oh - py})) events.pointers.push_back(*ev);
}

void SdlWindow::Present() {
    SDL_RenderPresent(_renderer);
}

bool SdlWindow::IsFullscreen() const {
    // SDL's desktop full-screen flag contains this bit, so the test holds for both full-screen
    // modes.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(_window, &width, &height);
}

}  // namespace mj
