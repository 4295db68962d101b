#pragma once

#include <memory>

#include "Options.h"
#include "StartupTimes.h"
#include "TitleWindow.h"
#include "WindowSizeMemory.h"
#include "bot/AutoplayBot.h"
#include "runtime/Engine.h"
#include "runtime/ScriptRunner.h"

namespace mj {

class SdlWindow;
class SdlAudioDevice;
class SceneRenderer;
class TitleScreen;

// Runs the game in a real window at 30 frames per second with the sound card; pauses while the
// window has no focus or the app is in the background. A script may drive it too. Until the
// start-up's fade cover first clears, the cover shows the window's title picture. F11 switches
// between full screen and a window; on the desktop the window's size is kept for the next run.
class WindowRunner : public ScriptHost {
  public:
    // Takes over a window opened before the content was read.
    WindowRunner(Engine& engine, const Options& options, TitleWindow opened);
    // Opens the window itself.
    WindowRunner(Engine& engine, const Options& options);
    ~WindowRunner() override;
    int Run();
    // One pass of the loop; false when the game should end. The web build calls this per frame.
    bool Frame();

    void Pointer(const PointerEvent& event) override { _engine.QueuePointer(event); }
    std::optional<Vec2> NodeScreenPosition(const std::string& path) override {
        return _engine.NodeScreenPosition(path);
    }
    Vec2 WorldToScreen(Vec2 world) override {
        return _engine.GetCamera().WorldToScreen({world.x, world.y, 0}).xy();
    }
    Vec2 ScreenSize() override {
        return {float(_engine.GetScreen().Width()), float(_engine.GetScreen().Height())};
    }
    std::string CurrentState() override;
    void Screenshot(const std::string& name) override { _shots.push_back(name); }
    void Resize(int width, int height) override;
    void Quit() override { _quit = true; }

  private:
    float MeasureFrame();
    void Handle(WindowInput input);
    void RememberSize(bool now);
    bool ShowTitleInCover();
    void SaveShots();

    Engine& _engine;
    Options _options;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SceneRenderer> _renderer;
    std::unique_ptr<TitleScreen> _title;
    StartupTimes _startup;
    std::unique_ptr<SdlAudioDevice> _audio;
    std::unique_ptr<ScriptRunner> _script;
    std::unique_ptr<AutoplayBot> _bot;
    RenderQueue _queue;
    std::vector<std::string> _shots;
    uint64_t _lastTicks = 0;
    std::optional<WindowSizeMemory> _sizeMemory;
    WindowSize _sizeSeen;
    uint64_t _sizeSeenTicks = 0;
    bool _paused = false;
    bool _quit = false;
};

}  // namespace mj
