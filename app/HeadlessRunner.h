#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Options.h"
#include "bot/AutoplayBot.h"
#include "bot/RandomToddler.h"
#include "runtime/Engine.h"
#include "runtime/ScriptRunner.h"

namespace mj {

class FrameStats;
class OffscreenTarget;
class SceneRenderer;
class TitleScreen;
class WavWriter;

// Runs the game with no window or sound card: fixed 1/30 s steps as fast as the CPU allows,
// scripted input, screenshots rendered offscreen, the mixed sound optionally into a WAV file. With
// --toddler a random toddler disturbs the game between the bot's moves; with --trace-counts the trace
// says now and then what the game holds.
class HeadlessRunner : public ScriptHost {
  public:
    HeadlessRunner(Engine& engine, const Options& options);
    ~HeadlessRunner() override;
    // Script errors are thrown on to the caller, which reports them.
    int Run();

    void Pointer(const PointerEvent& event) override { _engine.QueuePointer(event); }
    std::optional<Vec2> NodeScreenPosition(const std::string& path) override;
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
    bool Finished() const;
    bool Disturb();
    void CountNow();
    void StepAudio();
    void Step();
    bool Hold();
    void EndStep(double start);
    void Draw();
    void ShowTitleInCover();
    void SaveShots();

    Engine& _engine;
    Options _options;
    std::unique_ptr<OffscreenTarget> _target;
    std::unique_ptr<SceneRenderer> _renderer;
    std::unique_ptr<TitleScreen> _title;  // the start-up's cover, as in a window
    std::unique_ptr<ScriptRunner> _script;
    std::unique_ptr<AutoplayBot> _bot;
    std::unique_ptr<RandomToddler> _toddler;
    std::unique_ptr<WavWriter> _wav;
    std::unique_ptr<FrameStats> _stats;
    std::vector<float> _audio;
    std::vector<std::string> _shots;
    RenderQueue _queue;
    bool _quit = false;
    bool _drawn = false;  // the target holds this frame
    // For --trace-counts: when the next periodic line is due, and the menu visit already counted.
    double _nextCounts = 0;
    std::string _countedState;
    enum class MenuCover { Switching, Covered, Counted } _menuCover = MenuCover::Switching;
};

}  // namespace mj
