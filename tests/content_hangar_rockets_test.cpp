#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>

#include "content_temp_assets.h"
#include "core/SpriteRenderer.h"
#include "physics/BoxCollider.h"
#include "runtime/Engine.h"

using namespace mj;

namespace {

const char* const ROCKETS = "States/EngineeringHangar/Ship";
const std::string GOLDEN = std::string(MJ_TESTS_DIR) + "/golden/hangar_rockets.txt";

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string Vector(Vec3 v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")";
}
std::string Vector(Vec2 v) {
    return "(" + Number(v.x) + ", " + Number(v.y) + ")";
}
std::string Colour(Color c) {
    return "(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
}

std::string DescribeComponent(const Component& component) {
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
        const Sprite& picture = *sprite->sprite;
        return "sprite " + picture.name + " " + Number(picture.width) + "x" + Number(picture.height) +
               " pivot " + Vector(picture.pivot) + " colour " + Colour(sprite->color) + " order " +
               std::to_string(sprite->sortingOrder) + " flip " + std::to_string(sprite->flipX) +
               std::to_string(sprite->flipY);
    }
    if (auto* box = dynamic_cast<const BoxCollider*>(&component))
        return "box size " + Vector(box->size) + " offset " + Vector(box->offset) + " trigger " +
               std::to_string(box->isTrigger);
    return std::string("component ") + typeid(component).name();
}

// Every field the loader sets, one node a line, its components indented below it.
void Describe(const Node& node, const std::string& path, std::ostringstream& out) {
    out << path << " active " << node.ActiveSelf() << " tag \"" << node.tag << "\" layer " << node.layer
        << " position " << Vector(node.LocalPosition()) << " rotation " << Vector(node.LocalRotation())
        << " scale " << Vector(node.LocalScale()) << "\n";
    for (auto& component : node.Components())
        out << "  " << DescribeComponent(*component) << " enabled " << component->enabled << "\n";
    for (auto& child : node.Children()) Describe(*child, path + "/" + child->name, out);
}

std::string ReadGolden() {
    std::ifstream in(GOLDEN);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The six rockets load to the tree described in the golden file, field by field; a change to the
// way they are written down must not change what they are. MJ_UPDATE_GOLDEN=1 rewrites the file
// after a deliberate change to the rockets, for the diff to show.
TEST(HangarRockets, LoadToTheGoldenTree) {
    mj::testing::TempAssets data;
    EngineConfig config;
    config.assetsDir = MJ_ASSETS_DIR;
    config.extraSoundDirs.push_back(MJ_GENERATED_SOUNDS_DIR);
    config.dataDir = data.Dir();
    Engine engine(config);
    engine.LoadScene();
    const Node* rockets = engine.GetScene().Root().Find(ROCKETS);
    ASSERT_NE(rockets, nullptr);
    std::ostringstream tree;
    Describe(*rockets, "Ship", tree);
    if (std::getenv("MJ_UPDATE_GOLDEN")) std::ofstream(GOLDEN) << tree.str();
    std::string golden = ReadGolden();
    ASSERT_FALSE(golden.empty()) << GOLDEN;
    EXPECT_EQ(tree.str(), golden);
}

}  // namespace
