#pragma once

#include <memory>
#include <string>

#include "ClipLibrary.h"
#include "LoadContext.h"
#include "SpriteLibrary.h"
#include "core/Scene.h"

namespace mj {

// Reads assets/scene/scene.json (which includes the other scene files) into the scene,
// with sprites from assets/sprites and clips from assets/sounds.
class SceneLoader {
  public:
    SceneLoader(std::string assetsDir, ComponentReaders readers);

    // Adds the content's nodes under the scene root, then runs the after-load steps.
    // Throws ContentError naming the file and node; the scene is left as it was.
    void Load(Scene& scene);
    // Clips outside assets/sounds, such as the ones made at build time.
    void AddSoundDirectory(std::string directory) { _soundDirs.push_back(std::move(directory)); }
    // Clips whose sound arrives after the load.
    void SetLateClips(std::shared_ptr<const LateClips> late) { _late = std::move(late); }

    const SpriteLibrary& Sprites() const { return _sprites; }
    ClipLibrary& Clips() { return _clips; }

  private:
    std::string _assetsDir;
    std::vector<std::string> _soundDirs;
    std::shared_ptr<const LateClips> _late;
    ComponentReaders _readers;
    SpriteLibrary _sprites;
    ClipLibrary _clips;
};

}  // namespace mj
