#pragma once

#include <string>
#include <vector>

#include "WindowInput.h"
#include "core/Pointer.h"
#include "runtime/PointerFilter.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace mj {

// The desktop/phone window: landscape, resizable, high-DPI aware. Turns mouse and touch into one
// stream of pointer events in output pixels (origin bottom-left, y up), one finger at a time.
class SdlWindow {
  public:
    struct Events {
        std::vector<PointerEvent> pointers;
        bool paused = false;  // focus lost or in the background: stop the loop and the audio
        bool resumed = false;
        std::vector<WindowInput> inputs;  // in the order they came
    };

    // A full-screen window covers the display under the mouse pointer, at the desktop's resolution.
    SdlWindow(const std::string& title, int width, int height, bool fullscreen = false);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    // Drawable size in pixels (larger than the window's logical size on high-DPI screens).
    int OutputWidth() const;
    int OutputHeight() const;
    void Poll(Events& events);
    void Present();
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // The window's size on the desktop in screen points.
    void WindowSize(int& width, int& height) const;

  private:
    void Handle(const SDL_Event& e, Events& events);
    void Pointer(int64_t id, PointerEvent::Kind kind, float x, float y, bool normalised, Events& events);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    PointerFilter _filter;
};

}  // namespace mj
