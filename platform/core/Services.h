#pragma once

namespace mj {

class Scene;
class Screen;
class Camera;
struct Time;
class Random;
class TweenManager;
class AudioMixer;
class PreferencesStore;
class Physics2D;
class UiSystem;
class AdsService;
class Trace;
class BindingCheck;
class TexturePreparer;

// The platform's service locator: what the running engine provides. The engine fills it in
// when it starts and clears it when it is torn down, so each test can build a fresh one.
struct Services {
    Scene* scene = nullptr;
    Screen* screen = nullptr;
    Camera* camera = nullptr;
    Time* time = nullptr;
    Random* random = nullptr;
    TweenManager* tweens = nullptr;
    AudioMixer* audio = nullptr;
    PreferencesStore* prefs = nullptr;
    Physics2D* physics = nullptr;
    UiSystem* ui = nullptr;
    AdsService* ads = nullptr;
    Trace* trace = nullptr;
    BindingCheck* bindingCheck = nullptr;  // set while a content check runs
    TexturePreparer* textures = nullptr;   // the running renderer registers itself
};

Services& Platform();

}  // namespace mj
