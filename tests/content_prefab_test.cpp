#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/CoreReaders.h"
#include "content/SceneLoader.h"
#include "content_temp_assets.h"
#include "core/SpriteRenderer.h"

using namespace mj;

namespace {

// A rocket prefab: two tanks that each use names their picture, a parts slot, and outlines that
// end with a fixed tank outline after the slot's nodes.
const char* const ROCKET = R"({"nodes": [{"name": "Rocket", "active": false, "children": [
    {"name": "Tank", "position": [1, 1], "components": [{"type": "sprite", "order": 3}]},
    {"name": "Parts", "children": [{"slot": "parts"}]},
    {"name": "Outlines", "children": [
        {"slot": "outlines"},
        {"name": "TankOutline", "components": [{"type": "sprite", "sprite": "Ship", "order": 1}]}]}]}]})";

class Prefabs : public ::testing::Test {
  protected:
    void SetUp() override {
        assets.Svg("Ship.svg", 200, 100);
        assets.Svg("Star.svg", 50, 50);
        assets.Scene("objects/rocket.json", ROCKET);
        RegisterCoreReaders(readers);
    }
    void Load() { SceneLoader(assets.Dir(), readers).Load(scene); }
    Node& At(const std::string& path) {
        Node* node = scene.Root().Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    static std::vector<std::string> Names(const Node& parent) {
        std::vector<std::string> names;
        for (auto& child : parent.Children()) names.push_back(child->name);
        return names;
    }

    mj::testing::TempAssets assets;
    ComponentReaders readers;
    Scene scene;
};

TEST_F(Prefabs, OverridesChangeNestedNodesAndSlotsAddNodesInPlace) {
    assets.Scene("scene.json", R"({"nodes": [
        {"prefab": "objects/rocket.json", "name": "Ship1",
         "overrides": {"Tank": {"position": [2, 3], "components": [{"type": "sprite", "sprite": "Star"}]}},
         "slots": {"parts": [{"name": "Nose"}, {"name": "Wing"}], "outlines": [{"name": "Nose"}]}},
        {"prefab": "objects/rocket.json", "name": "Ship2",
         "overrides": {"Tank": {"components": [{"type": "sprite", "sprite": "Ship"}]}}}]})");
    Load();

    EXPECT_FALSE(At("Ship1").ActiveSelf());
    EXPECT_EQ(At("Ship1/Tank").LocalPosition(), (Vec3{2, 3, 0}));
    auto* tank = At("Ship1/Tank").GetComponent<SpriteRenderer>();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->sprite->name, "Star");
    EXPECT_EQ(tank->sortingOrder, 3) << "fields the override leaves alone keep the prefab's value";
    EXPECT_EQ(Names(At("Ship1/Parts")), (std::vector<std::string>{"Nose", "Wing"}));
    EXPECT_EQ(Names(At("Ship1/Outlines")), (std::vector<std::string>{"Nose", "TankOutline"}));

    EXPECT_EQ(At("Ship2/Tank").LocalPosition(), (Vec3{1, 1, 0})) << "one use's overrides stay its own";
    EXPECT_EQ(At("Ship2/Tank").GetComponent<SpriteRenderer>()->sprite->name, "Ship");
    EXPECT_TRUE(Names(At("Ship2/Parts")).empty()) << "a slot left out holds nothing";
    EXPECT_EQ(Names(At("Ship2/Outlines")), (std::vector<std::string>{"TankOutline"}));
}

struct PrefabError {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;
    std::string expected;
};

void PrintTo(const PrefabError& e, std::ostream* os) {
    *os << e.label;
}

class PrefabErrors : public Prefabs, public ::testing::WithParamInterface<PrefabError> {};

TEST_P(PrefabErrors, NameTheFileAndTheNode) {
    for (auto& [file, text] : GetParam().files) assets.Scene(file, text);
    try {
        Load();
        FAIL() << "loaded without an error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

// The scene holds one use of a prefab under "Hangar/Ship"; each case gives that use.
std::vector<std::pair<std::string, std::string>> Use(const std::string& use) {
    return {{"scene.json", R"({"nodes": [{"name": "Hangar", "children": [{"name": "Ship", "children": [)" +
                               use + "]}]}]}"}};
}

std::vector<std::pair<std::string, std::string>> With(std::vector<std::pair<std::string, std::string>> files,
                                                      std::string file, std::string text) {
    files.emplace_back(std::move(file), std::move(text));
    return files;
}

const std::string TANK_SPRITE = R"("Tank": {"components": [{"type": "sprite", "sprite": "Ship"}]})";

INSTANTIATE_TEST_SUITE_P(
    Content, PrefabErrors,
    ::testing::Values(
        PrefabError{"UnknownPrefab", Use(R"({"prefab": "objects/rockit.json", "name": "Ship3"})"),
                    R"(assets/scene/scene.json: Hangar/Ship: cannot open "objects/rockit.json")"},
        PrefabError{
            "OverridePathNamingNoNode",
            Use(R"({"prefab": "objects/rocket.json", "overrides": {)" + TANK_SPRITE +
                R"(, "Parts/Nose": {"position": [1, 1]}}})"),
            R"(assets/scene/scene.json: Hangar/Ship: override "Parts/Nose" names no node of the prefab)"},
        PrefabError{
            "OverrideOfAMissingComponent",
            Use(R"({"prefab": "objects/rocket.json", "overrides": {)" + TANK_SPRITE +
                R"(, "Parts": {"components": [{"type": "sprite", "sprite": "Ship"}]}}})"),
            R"(assets/scene/scene.json: Hangar/Ship: override "Parts": the node has no "sprite" component)"},
        PrefabError{"OverrideKeyTypo",
                    Use(R"({"prefab": "objects/rocket.json", "overrides": {"Tank": {"postion": [1, 1]}}})"),
                    R"(assets/scene/scene.json: Hangar/Ship: unknown override key "postion")"},
        PrefabError{
            "PrefabCycle",
            With(Use(R"({"prefab": "objects/a.json"})"), "objects/a.json",
                 R"({"nodes": [{"name": "A", "children": [{"prefab": "objects/a.json"}]}]})"),
            "assets/scene/objects/a.json: Hangar/Ship/A: prefab cycle: scene.json -> objects/a.json -> "
            "objects/a.json"},
        PrefabError{
            "UnknownSlot",
            Use(R"({"prefab": "objects/rocket.json", "overrides": {)" + TANK_SPRITE +
                R"(}, "slots": {"wings": [{"name": "Wing"}]}})"),
            R"(assets/scene/scene.json: Hangar/Ship: prefab "objects/rocket.json" has no slot "wings")"},
        PrefabError{
            "OverridesOnAnInclude",
            Use(R"({"include": "objects/rocket.json", "overrides": {"Tank": {"position": [1, 1]}}})"),
            R"(assets/scene/scene.json: Hangar/Ship: "overrides" belongs to a "prefab", not an "include")"},
        PrefabError{"SlotOutsideAPrefab", Use(R"({"slot": "parts"})"),
                    R"(assets/scene/scene.json: Hangar/Ship: slot "parts" outside a prefab)"},
        PrefabError{
            "FaultInASlotNamesTheUsingFile",
            Use(R"({"prefab": "objects/rocket.json", "name": "Ship3", "overrides": {)" + TANK_SPRITE +
                R"(}, "slots": {"parts": [{"name": "Nose", "components": [{"type": "sprite", "sprite": "Nos"}]}]}})"),
            R"(assets/scene/scene.json: Hangar/Ship/Ship3/Parts/Nose: unknown sprite "Nos")"},
        PrefabError{
            "PrefabNodeLeftIncomplete", Use(R"({"prefab": "objects/rocket.json"})"),
            R"(assets/scene/objects/rocket.json: Hangar/Ship/Rocket/Tank: a "sprite" component needs "sprite")"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
