#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RenderQueue.h"
#include "runtime/Engine.h"

namespace mj {

// The real game played by the autoplay bot at one screen size, with the draw list of a moment of
// every scene of the journey kept, each once its fade-in has finished: the menu, the hangar's
// carousel, its assembly half done and a tank filling, then one of each later scene. One more, the
// menu half faded in, keeps a frame with the translucent full-screen fade. The engine stays alive,
// as the lists point at its sprites.
class SceneRecording {
  public:
    static constexpr const char* MOMENTS[] = {"menu_midfade", "menu",       "carousel", "assembly",
                                              "tank",         "school",     "gym",      "dressing",
                                              "post",         "cosmodrome", "space",    "planet"};

    SceneRecording(int width, int height);
    ~SceneRecording();

    const RenderQueue& Moment(const std::string& name) const;
    Engine& GetEngine() { return *_engine; }
    int Width() const { return _width; }
    int Height() const { return _height; }

  private:
    struct Snapshot {
        std::string name;
        RenderQueue queue;
    };
    void Play();
    void KeepMenu(const std::string& state, float fade, bool clear);
    void KeepHangar(float sinceClear);
    void KeepLaterScene(const std::string& state, float sinceClear);
    float FadeAlpha();
    void Keep(const char* name);
    bool Kept(const char* name) const;
    std::string Missing() const;

    int _width, _height;
    std::string _dataDir;
    std::unique_ptr<Engine> _engine;
    std::vector<Snapshot> _kept;
    int _tankFrames = 0;
};

}  // namespace mj
