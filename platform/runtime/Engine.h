#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "Trace.h"
#include "ads/AdsService.h"
#include "audio/AudioMixer.h"
#include "core/Camera.h"
#include "core/Pointer.h"
#include "core/Random.h"
#include "core/RenderQueue.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "physics/Physics2D.h"
#include "store/PreferencesStore.h"
#include "tween/TweenManager.h"
#include "ui/UiSystem.h"

namespace mj {

class LateClips;

struct EngineConfig {
    std::string assetsDir;
    std::vector<std::string> extraSoundDirs;  // generated clips live outside assets/
    std::string dataDir;                      // where the preferences file lives
    std::string fontFile;                     // for the renderers the runners make
    unsigned seed = 1;
    int width = 1280, height = 720;
    std::optional<Rect> safeArea;
    std::string tracePath;
    // Advertising through the local provider; without it the ad-free service, which shows nothing.
    bool ads = true;
    // Clips whose sound arrives after the start (the browser renders them beside the game).
    std::shared_ptr<const LateClips> lateClips;
};

// Owns every platform service for one run and fills in Platform() while it lives. Per frame:
// pointer events, the game's update, then tweens, delayed calls, animators, particles and triggers.
class Engine {
  public:
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads assets/scene into the scene tree; throws ContentError naming the file and node.
    // Then starts the advertising service over it: the built-in one, or the ad-free one.
    void LoadScene();
    void SetGame(std::unique_ptr<Game> game) { _game = std::move(game); }
    Game* GetGame() const { return _game.get(); }

    // Delivered at the start of the next frame, in order.
    void QueuePointer(PointerEvent event) { _pointers.push_back(event); }
    void Frame(float realDeltaSeconds);
    // Ends the run: closes the game, then writes the trace's last line.
    void Quit();
    // Everything visible, in drawing order: world sprites, then the UI.
    void Collect(RenderQueue& queue);
    void Resize(int width, int height) { _screen.Resize(width, height); }
    // Where a node is on screen: the centre of a UI rectangle, or a world node through the camera.
    std::optional<Vec2> NodeScreenPosition(const std::string& path);

    Scene& GetScene() { return _scene; }
    Screen& GetScreen() { return _screen; }
    Camera& GetCamera() { return _camera; }
    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    TweenManager& Tweens() { return _tweens; }
    AudioMixer& Audio() { return _audio; }
    PreferencesStore& Prefs() { return _prefs; }
    Trace& GetTrace() { return _trace; }
    UiSystem& Ui() { return _ui; }
    AdsService* Ads() const { return _ads.get(); }
    const EngineConfig& Config() const { return _config; }

  private:
    void DeliverPointers();

    EngineConfig _config;
    Time _time;
    Screen _screen;
    Camera _camera{_screen};
    Random _random;
    Trace _trace{_time};
    PreferencesStore _prefs;
    AudioMixer _audio;
    TweenManager _tweens;
    Scene _scene;
    Physics2D _physics{_scene};
    UiSystem _ui;
    std::unique_ptr<AdsService> _ads;
    std::vector<PointerEvent> _pointers;
    Vec2 _lastPointer{};
    // Last, so it goes first: the game lets go of its tweens and subscriptions before the services go.
    std::unique_ptr<Game> _game;
};

}  // namespace mj
