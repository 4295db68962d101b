#pragma once

#include <string>
#include <vector>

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
        bool quit = false;
        bool paused = false;  // focus lost or in the background: stop the loop and the audio
        bool resumed = false;
    };

    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    // Drawable size in pixels (larger than the window's logical size on high-DPI screens).
    int OutputWidth() const;
    int OutputHeight() const;
    void Poll(Events& events);
    void Present();

  private:
    void Handle(const SDL_Event& e, Events& events);
    void Pointer(int64_t id, PointerEvent::Kind kind, float x, float y, bool normalised, Events& events);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    PointerFilter _filter;
};

}  // namespace mj
