/*
 * Wires the services of one run together and advances them. The constructor publishes their
 * addresses through Platform(), LoadScene fills the scene and adds the advertising service, and
 * Frame then moves everything on by one step, after which Collect can gather what to draw. Input
 * queued between frames waits in a list until Frame delivers it, ahead of the game's update.
 */
#include "Engine.h"

#include "ads/AdFreeService.h"
#include "ads/LocalAdsProvider.h"
#include "anim/AnimReaders.h"
#include "anim/Animator.h"
#include "audio/AudioReaders.h"
#include "content/CoreReaders.h"
#include "content/SceneLoader.h"
#include "core/Services.h"
#include "core/TexturePreparer.h"
#include "fx/FxReaders.h"
#include "fx/ParticleEmitter.h"
#include "physics/PhysicsReaders.h"
#include "ui/RectTransform.h"
#include "ui/UiReaders.h"

namespace mj {

Engine::Engine(const EngineConfig& config)
    : _config(config), _random(config.seed), _prefs(config.dataDir), _ui(_scene, _screen) {
    _screen.Resize(config.width, config.height);
    if (config.safeArea) _screen.SetSafeArea(*config.safeArea);
    if (!config.tracePath.empty()) _trace.Open(config.tracePath);
    Services& s = Platform();
    // The empty slot is the advertising service, which LoadScene fills in once the scene exists;
    // until then users of Platform() find null there.
    s = Services{&_scene, &_screen, &_camera,  &_time, &_random, &_tweens,
                 &_audio, &_prefs,  &_physics, &_ui,   nullptr,  &_trace};
}

Engine::~Engine() {
    // The game and the advertising service go while Platform() still points at live services; the
    // table is cleared last, before the members it points at are destroyed.
    _game.reset();
    _ads.reset();
    _tweens.KillAll();
    Platform() = Services{};
}

void Engine::LoadScene() {
    ComponentReaders readers;
    RegisterCoreReaders(readers);
    RegisterAnimReaders(readers);
    RegisterPhysicsReaders(readers);
    RegisterFxReaders(readers);
    RegisterUiReaders(readers);
    RegisterAudioReaders(readers);
    SceneLoader loader(_config.assetsDir, std::move(readers));
    for (const auto& dir : _config.extraSoundDirs) loader.AddSoundDirectory(dir);
    loader.SetLateClips(_config.lateClips);
    loader.Load(_scene);
    if (_config.ads)
        _ads = std::make_unique<LocalAdsProvider>(_scene, loader.Sprites());
    else
        _ads = std::make_unique<AdFreeService>();
    Platform().ads = _ads.get();
}

void Engine::DeliverPointers() {
    std::vector<PointerEvent> events;
    // Taking the whole list first means an event queued by a handler waits for the next frame and
    // can not disturb this loop.
    events.swap(_pointers);
    for (PointerEvent e : events) {
        // A press starts afresh with no movement, however far it is from the last event; a move
        // from (10, 10) to (13, 14) then gives (3, 4).
        e.delta = e.kind == PointerEvent::Kind::Down ? Vec2{} : e.position - _lastPointer;
        _lastPointer = e.position;
        _ui.HandlePointer(e);
    }
}

void Engine::Frame(float realDeltaSeconds) {
    _time.Advance(realDeltaSeconds);
    DeliverPointers();
    // Runs on unscaled time, unlike the animators and particles below, so slowed game time does
    // not slow it.
    if (_ads) _ads->Update(_time.unscaledDeltaTime);
    if (_game) _game->Update();
    _tweens.Update(_time.deltaTime, _time.unscaledDeltaTime);
    UpdateAnimators(_scene.Root(), _time.deltaTime);
    UpdateParticles(_scene.Root(), _time.deltaTime, _random);
    _physics.Step();
}

void Engine::Quit() {
    if (_game) _game->Close();
    _trace.Emit(TraceRecord("quit"));
}

void Engine::Collect(RenderQueue& queue) {
    queue.Clear();
    CollectDraws(_scene.Root(), queue);
}

std::optional<Vec2> Engine::NodeScreenPosition(const std::string& path) {
    Node* node = _scene.Root().Find(path);
    // A missing node and one switched off, by itself or through a parent, both give no position.
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    if (auto* rect = node->GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    Vec3 p = _camera.WorldToScreen(node->Position());
    return Vec2{p.x, p.y};
}

}  // namespace mj
