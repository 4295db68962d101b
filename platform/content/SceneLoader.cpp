/*
 * Indexes sprites and clips, builds the node tree against them under a staging node, then moves
 * the finished nodes to the scene root before running the after-load steps.
 */
#include "SceneLoader.h"

#include "SceneBuilder.h"

namespace mj {

SceneLoader::SceneLoader(std::string assetsDir, ComponentReaders readers)
    : _assetsDir(std::move(assetsDir)), _readers(std::move(readers)) {}

void SceneLoader::Load(Scene& scene) {
    _sprites = SpriteLibrary(_assetsDir + "/sprites");
    std::vector<std::string> soundDirs{_assetsDir + "/sounds"};
    soundDirs.insert(soundDirs.end(), _soundDirs.begin(), _soundDirs.end());
    _clips = ClipLibrary(soundDirs, _late);
    SceneBuilder builder(_assetsDir + "/scene", _readers, _sprites, _clips);
    // Built aside first so a fault leaves the scene untouched.
    Node staging;
    builder.BuildFile("scene.json", staging);
    Node& root = scene.Root();
    // Nodes from this index on came from this load. Rolling back removes at the same index each
    // time because the later ones shift down.
    size_t before = root.ChildCount();
    while (staging.ChildCount() > 0) staging.Child(0)->SetParent(&root, false);
    try {
        builder.RunAfterLoad();
    } catch (const ContentError&) {
        while (root.ChildCount() > before) root.Child(before)->SetParent(&staging, false);
        throw;
    }
}

}  // namespace mj
