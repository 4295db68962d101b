// One scene file, part.json, inside a small content tree: scene.json includes it and uses it as a
// prefab, and it may include or use as prefabs the tree's fixed files (a rocket with a slot, a pair
// of nodes). Bad content is a ContentError naming its place; content that loads can be played.
#include <cmath>

#include "ComponentInput.h"
#include "FuzzCheck.h"
#include "anim/AnimReaders.h"
#include "anim/Animator.h"
#include "audio/AudioReaders.h"
#include "audio/WavWriter.h"
#include "content/CoreReaders.h"
#include "content/SceneLoader.h"
#include "content_temp_assets.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "fx/FxReaders.h"
#include "fx/ParticleEmitter.h"
#include "physics/Physics2D.h"
#include "physics/PhysicsReaders.h"
#include "ui/UiReaders.h"

namespace {

const char* const SCENE = R"({"nodes": [
  {"name": "World", "children": [{"include": "part.json"}]},
  {"prefab": "part.json", "name": "Copy", "position": [1, 2]}
]})";

const char* const ROCKET = R"({"nodes": [{
  "name": "Rocket",
  "components": [{"type": "box_collider", "size": [4, 2], "trigger": true},
                 {"type": "animator", "default": "Idle", "states": {"Idle": {"length": 1, "loop": true,
                   "tracks": [{"path": "Body", "property": "rotation", "keys": [[0, 0], [1, 90]]}]}}}],
  "children": [
    {"name": "Body", "children": [{"slot": "parts"},
                                  {"name": "Nose", "components": [{"type": "sprite", "sprite": "Star"}]}]},
    {"name": "Sound", "components": [{"type": "audio_source", "clip": "Beep"}]}
  ]
}]})";

const char* const PAIR = R"({"nodes": [
  {"name": "Left", "components": [{"type": "sprite", "sprite": "Dot", "order": 2}]},
  {"name": "Right", "position": [1, 0]}
]})";

void WriteBeep(const std::string& path) {
    mj::WavWriter wav(path);
    float frames[64] = {0.5f, -0.5f};
    wav.Append(frames, 32);
}

void WriteTree(const mj::testing::TempAssets& tree) {
    tree.Svg("Star.svg", 40, 40);
    tree.Svg("ui/Dot.svg", 10, 10);
    tree.Write("sounds/.keep", "");
    WriteBeep(tree.PathOf("sounds/Beep.wav"));
    tree.Scene("scene.json", SCENE);
    tree.Scene("objects/rocket.json", ROCKET);
    tree.Scene("objects/pair.json", PAIR);
}

const mj::testing::TempAssets& Tree() {
    static const mj::testing::TempAssets tree;
    static const bool written = (WriteTree(tree), true);
    (void)written;
    return tree;
}

// A second of game time at the fixed step.
void Play(mj::Scene& scene) {
    mj::Physics2D physics(scene);
    mj::Random random(7);
    for (int frame = 0; frame < 30; ++frame) {
        mj::UpdateAnimators(scene.Root(), 1.0f / 30);
        mj::UpdateParticles(scene.Root(), 1.0f / 30, random);
        physics.Step();
    }
    physics.HitTest({0, 0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mj::ComponentReaders readers =
        mj::fuzz::ReadersOf({mj::RegisterCoreReaders, mj::RegisterAnimReaders, mj::RegisterPhysicsReaders,
                             mj::RegisterFxReaders, mj::RegisterUiReaders, mj::RegisterAudioReaders});
    const mj::testing::TempAssets& tree = Tree();
    tree.Scene("part.json", mj::fuzz::TextOf(data, size));
    mj::Scene scene;
    try {
        mj::SceneLoader(tree.Dir(), readers).Load(scene);
    } catch (const mj::ContentError&) {
        mj::fuzz::Require(scene.Root().ChildCount() == 0,
                          "content that fails to load leaves the scene as it was");
        return 0;
    }
    mj::fuzz::Require(scene.Root().Find("World") && scene.Root().Find("Copy"),
                      "both uses of the file are built");
    Play(scene);
    return 0;
}
