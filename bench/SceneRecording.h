#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RenderQueue.h"
#include "runtime/Engine.h"

namespace mj {

// The real game played by the autoplay bot at one screen size, with the draw list of four moments
// kept: the menu, the hangar's carousel, the assembly half done and a tank filling. The engine stays
// alive, as the lists point at its sprites.
class SceneRecording {
  public:
    static constexpr const char* MOMENTS[] = {"menu", "carousel", "assembly", "tank"};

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
    void Keep(const char* name);
    bool Kept(const char* name) const;

    int _width, _height;
    std::string _dataDir;
    std::unique_ptr<Engine> _engine;
    std::vector<Snapshot> _kept;
};

}  // namespace mj
