/*
 * Drives SceneLoader end to end against JSON files written to a temporary assets folder and checks
 * the node tree it builds. A test writes its files, loads them into the fixture's scene and then
 * looks nodes up by slash-separated path. The component readers registered in SetUp share the
 * fixture's log, which is how steps delayed until after the load report back. The success tests
 * cover field defaults, includes, prefabs and step order. The parameterised error test feeds in
 * one broken set of files per case and expects a ContentError that tells where the fault is, with
 * the scene left as it was.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/ContentCheck.h"
#include "content/CoreReaders.h"
#include "content/JsonRead.h"
#include "content/SceneLoader.h"
#include "content_temp_assets.h"
#include "core/SpriteRenderer.h"
#include "param_name.h"

using namespace mj;
using nlohmann::json;

namespace {

// A temporary assets folder with two sprites, the core readers and a few test readers:
// "probe" records after load whether its node can find "find" from the scene root,
// "late_fail" fails in an after-load step, "sound" asks for a clip.
class ContentLoader : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sizes are in pixels and a world unit is 100 of them, so Ship measures 2 by 1 units and
        // Star 0.5 by 0.5. Star sits in a subfolder, yet scenes ask for it by its bare name.
        assets.Svg("Ship.svg", 200, 100);
        assets.Svg("ui/Star.svg", 50, 50);
        // Supplies the "sprite" reader the scenes below use; the three readers that follow exist
        // only for these tests.
        RegisterCoreReaders(readers);
        readers["probe"] = [this](Node& node, const json& data, LoadContext& ctx) {
            std::string target = json_read::String(data, "find", "", ctx);
            // The lookup has to wait, because a node later in the file does not exist yet while
            // this reader runs. The target string is a local and is copied into the step. The node
            // is held by reference, so it must stay at the same address until the step has run.
            ctx.AfterLoad([this, &node, target] {
                log.push_back(node.Path() + (scene.Root().Find(target) ? " finds " : " misses ") + target);
            });
        };
        readers["late_fail"] = [](Node&, const json&, LoadContext& ctx) {
            // The step keeps a reference to the context, which therefore has to outlive the
            // reading of this component. The matching error case expects "assets/scene/late.json:
            // Hud/Late", so a failure this late must still be reported with the file and node that
            // added the step.
            ctx.AfterLoad([&ctx] { ctx.Fail("target missing"); });
        };
        readers["sound"] = [](Node&, const json& data, LoadContext& ctx) {
            // The clip itself is dropped. Asking for it is enough to make an unknown name fail
            // during the load.
            ctx.GetClip(json_read::String(data, "clip", "", ctx));
        };
    }

    // The loader is a temporary that ends with this call. Tests that compare against its sprite
    // library afterwards build a named loader instead.
    void Load() { SceneLoader(assets.Dir(), readers).Load(scene); }
    // Throws on a missing path, so callers get a reference they need not check. gtest reports the
    // exception as a failure and ends that test there.
    Node& At(const std::string& path) {
        Node* node = scene.Root().Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }

    mj::testing::TempAssets assets;
    // The probe reader in here holds a pointer to this fixture, so the map must not be used after
    // the fixture is gone.
    ComponentReaders readers;
    Scene scene;
    // One line for each probe step, in the order the steps ran, such as "A finds B/Deep".
    std::vector<std::string> log;
};

// Uses both the short and the long form of each transform field. Ship gives two position numbers
// and single numbers for rotation and scale, Flame gives lists, and Plain gives nothing and so
// shows the defaults.
TEST_F(ContentLoader, ReadsNodeFieldsAndTransforms) {
    assets.Scene("scene.json", R"({"nodes": [
        {"name": "Ship", "tag": "player", "layer": 3, "active": false,
         "position": [1, 2], "rotation": 90, "scale": 2,
         "children": [{"name": "Flame", "position": [0, -1, 5], "rotation": [10, 20, 30], "scale": [1, 3]}]},
        {"name": "Plain"}]})");
    Load();

    Node& ship = At("Ship");
    EXPECT_EQ(ship.tag, "player");
    EXPECT_EQ(ship.layer, 3);
    // Being inactive does not hide a node from Find: Ship was just found by path, and its child
    // Flame is reached through it below.
    EXPECT_FALSE(ship.ActiveSelf());
    // With two numbers, z stays 0.
    EXPECT_EQ(ship.LocalPosition(), (Vec3{1, 2, 0}));
    // A single rotation number turns about z, the axis that matters in a 2D scene.
    EXPECT_EQ(ship.LocalRotation(), (Vec3{0, 0, 90}));
    // A single scale number applies to all three axes.
    EXPECT_EQ(ship.LocalScale(), (Vec3{2, 2, 2}));
    Node& flame = At("Ship/Flame");
    EXPECT_EQ(flame.LocalPosition(), (Vec3{0, -1, 5}));
    EXPECT_EQ(flame.LocalRotation(), (Vec3{10, 20, 30}));
    // With two scale numbers z stays 1, unlike position, where the missing z is 0. A scale of 0
    // would flatten the node.
    EXPECT_EQ(flame.LocalScale(), (Vec3{1, 3, 1}));
    Node& plain = At("Plain");
    EXPECT_TRUE(plain.ActiveSelf());
    EXPECT_EQ(plain.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(plain.tag.empty());
}

// Includes appear both at the top level and inside a children list, and one included file includes
// another, so splicing has to work at every depth.
TEST_F(ContentLoader, NestedIncludesSpliceTheirNodesInPlace) {
    assets.Scene("scene.json",
                 R"({"nodes": [{"name": "Background"}, {"include": "states.json"}, {"name": "Overlay"}]})");
    assets.Scene("states.json", R"({"nodes": [
        {"name": "States", "children": [{"include": "menus/main.json"}]}, {"name": "Hud"}]})");
    assets.Scene("menus/main.json", R"({"nodes": [
        {"name": "MainMenu", "children": [{"name": "Ship", "components": [{"type": "sprite", "sprite": "Ship"}]}]}]})");
    Load();

    // The include entry leaves no node of its own: the two nodes of states.json take its place
    // between Background and Overlay, in file order.
    std::vector<std::string> top;
    for (auto& child : scene.Root().Children()) top.push_back(child->name);
    EXPECT_EQ(top, (std::vector<std::string>{"Background", "States", "Hud", "Overlay"}));
    // MissingPaths gives back the paths it could not find. "States/Ship" is listed on purpose,
    // since Ship lies one level deeper under MainMenu; it must be the only one returned.
    EXPECT_EQ(MissingPaths(scene.Root(), {"States/MainMenu/Ship", "Hud", "States/Ship", "Overlay"}),
              (std::vector<std::string>{"States/Ship"}));
    EXPECT_NE(At("States/MainMenu/Ship").GetComponent<SpriteRenderer>(), nullptr);
}

// One file is included twice, first with overrides and then without. Fields given beside the
// include replace those of the file, while components and children are added to what the file
// brings. The second copy must show none of this.
TEST_F(ContentLoader, IncludeOverridesApplyOnlyToThatCopy) {
    assets.Scene("button.json", R"({"nodes": [
        {"name": "Button", "tag": "ui", "position": [1, 1], "children": [{"name": "Label"}]}]})");
    assets.Scene("scene.json", R"({"nodes": [
        {"include": "button.json", "name": "Play", "position": [5, 6], "active": false,
         "components": [{"type": "sprite", "sprite": "Star"}], "children": [{"name": "Badge"}]},
        {"include": "button.json"}]})");
    Load();

    Node& play = At("Play");
    EXPECT_EQ(play.LocalPosition(), (Vec3{5, 6, 0}));
    EXPECT_FALSE(play.ActiveSelf());
    // The include entry gives no tag, so the one from button.json remains.
    EXPECT_EQ(play.tag, "ui");
    EXPECT_NE(play.GetComponent<SpriteRenderer>(), nullptr);
    // Label comes from button.json and Badge from the include entry, so an override's children do
    // not replace the file's own.
    EXPECT_TRUE(MissingPaths(play, {"Label", "Badge"}).empty());

    Node& plain = At("Button");
    EXPECT_EQ(plain.LocalPosition(), (Vec3{1, 1, 0}));
    EXPECT_TRUE(plain.ActiveSelf());
    EXPECT_EQ(plain.GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(MissingPaths(plain, {"Label", "Badge"}), (std::vector<std::string>{"Badge"}));
}

// Two prefab copies must share neither nodes nor an altered sprite. Body sets its own pivot, which
// has to end up in a sprite object for that copy alone and not in the one the library hands out.
TEST_F(ContentLoader, PrefabCopiesAreIndependent) {
    assets.Scene("prefabs/rocket.json", R"({"nodes": [{"name": "Rocket", "children": [
        {"name": "Body", "components": [{"type": "sprite", "sprite": "Ship", "pivot": [0.5, 0]},
                                        {"type": "probe", "find": "Right/Body"}]}]}]})");
    assets.Scene("scene.json", R"({"nodes": [
        {"prefab": "prefabs/rocket.json", "name": "Left", "position": [-2, 0]},
        {"prefab": "prefabs/rocket.json", "name": "Right", "position": [2, 0]}]})");
    SceneLoader loader(assets.Dir(), readers);
    loader.Load(scene);

    Node& left = At("Left/Body");
    Node& right = At("Right/Body");
    EXPECT_EQ(At("Left").LocalPosition(), (Vec3{-2, 0, 0}));
    EXPECT_EQ(At("Right").LocalPosition(), (Vec3{2, 0, 0}));
    // Moves one copy after the load; if both names led to the same node, the other would move
    // along with it.
    left.SetLocalPosition({9, 9, 0});
    EXPECT_EQ(right.LocalPosition(), (Vec3{0, 0, 0}));

    auto* leftRenderer = left.GetComponent<SpriteRenderer>();
    auto* rightRenderer = right.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(leftRenderer && rightRenderer);
    // Each copy has its own sprite object, although both name "Ship" and ask for the same pivot.
    EXPECT_NE(leftRenderer->sprite, rightRenderer->sprite);
    EXPECT_EQ(leftRenderer->sprite->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(leftRenderer->sprite->width, 2);
    // The library's sprite still has the centre pivot, so other users of "Ship" are not affected
    // by the prefab.
    EXPECT_EQ(loader.Sprites().Get("Ship")->pivot, (Vec2{0.5f, 0.5f}));
    // Each copy got its own after-load step, bound to its own node.
    EXPECT_EQ(log, (std::vector<std::string>{"Left/Body finds Right/Body", "Right/Body finds Right/Body"}));
}

// A looks for a node that comes later in the file and from an include, which succeeds only if
// steps wait until the whole tree stands. The log must then follow document order, with the
// included node's step between those of A and C.
TEST_F(ContentLoader, AfterLoadStepsRunInOrderOnceTheTreeIsBuilt) {
    assets.Scene("scene.json", R"({"nodes": [
        {"name": "A", "components": [{"type": "probe", "find": "B/Deep"}]},
        {"include": "b.json"},
        {"name": "C", "components": [{"type": "probe", "find": "Nowhere"}]}]})");
    assets.Scene("b.json", R"({"nodes": [{"name": "B", "children": [
        {"name": "Deep", "components": [{"type": "probe", "find": "C"}]}]}]})");
    Load();
    EXPECT_EQ(log, (std::vector<std::string>{"A finds B/Deep", "B/Deep finds C", "C misses Nowhere"}));
}

TEST_F(ContentLoader, SpriteComponentReadsColourOrderAndFlips) {
    assets.Scene("scene.json", R"({"nodes": [
        {"name": "Tinted", "components": [
            {"type": "sprite", "sprite": "Ship", "color": "#FF000080", "order": 7, "flipX": true}]},
        {"name": "Plain", "components": [{"type": "sprite", "sprite": "Star", "flipY": true}]}]})");
    SceneLoader loader(assets.Dir(), readers);
    loader.Load(scene);

    auto* tinted = At("Tinted").GetComponent<SpriteRenderer>();
    ASSERT_NE(tinted, nullptr);
    // Without a pivot of its own the component uses the very sprite object the library holds, not
    // a copy.
    EXPECT_EQ(tinted->sprite, loader.Sprites().Get("Ship"));
    EXPECT_FLOAT_EQ(tinted->color.r, 1);
    EXPECT_FLOAT_EQ(tinted->color.g, 0);
    EXPECT_FLOAT_EQ(tinted->color.b, 0);
    // The last two hex digits are alpha: 80 is 128, so 128 / 255 or about 0.502.
    EXPECT_NEAR(tinted->color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(tinted->sortingOrder, 7);
    EXPECT_TRUE(tinted->flipX);
    EXPECT_FALSE(tinted->flipY);

    auto* plain = At("Plain").GetComponent<SpriteRenderer>();
    ASSERT_NE(plain, nullptr);
    // Tinted and Plain each set only some keys, so between them they also pin the defaults: white,
    // order 0 and no flip.
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_EQ(plain->sortingOrder, 0);
    EXPECT_FALSE(plain->flipX);
    EXPECT_TRUE(plain->flipY);
    EXPECT_FLOAT_EQ(plain->sprite->width, 0.5f);
}

// A node whose tag is a list nested depth deep.
std::string DeepValue(size_t depth) {
    // A depth of 2 gives a tag of [[]]. The node tree stays one level deep, so the limit reached
    // here is the one on JSON nesting.
    return R"({"nodes": [{"name": "A", "tag": )" + std::string(depth, '[') + std::string(depth, ']') + "}]}";
}

// depth nodes, each the only child of the one before.
std::string DeepNodes(size_t depth) {
    // Each node opens two JSON levels, its object and its children list, on top of two for the
    // file. The 2000 nodes of the error case thus nest 4002 levels, well beyond the 256 allowed.
    std::string text = R"({"nodes": [)";
    for (size_t i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (size_t i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Prefabs each holding the next: every file is shallow, the tree they make is not.
std::map<std::string, std::string> PrefabChain(int length) {
    // For length 130 the scene uses p0, p0 to p129 each hold a P whose child is the next prefab,
    // and p130 ends the chain with a plain node. No file comes back twice, so this reaches the
    // limit of 128 levels and not the cycle check.
    std::map<std::string, std::string> files{{"scene.json", R"({"nodes": [{"prefab": "p0.json"}]})"}};
    for (int i = 0; i < length; ++i)
        files["p" + std::to_string(i) + ".json"] = R"({"nodes": [{"name": "P", "children": [{"prefab": "p)" +
                                                   std::to_string(i + 1) + R"(.json"}]}]})";
    files["p" + std::to_string(length) + ".json"] = R"({"nodes": [{"name": "End"}]})";
    return files;
}

// One broken set of files and what the resulting error has to say.
struct ErrorCase {
    const char* label;
    // File name within the scene folder, then its text. A case that leaves out "scene.json" tests
    // the failure to open the root file.
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // each must appear in the message
};

// gtest finds this by argument type, so it has to be in the same namespace as ErrorCase. It prints
// the short label in place of all the file texts.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.label;
}

// Takes over the fixture's sprites and readers, so error cases can use "sound" and "late_fail" as
// well as the core types.
class ContentLoaderErrors : public ContentLoader, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentLoaderErrors, NameTheFileAndTheNodePath) {
    for (auto& [file, text] : GetParam().files) assets.Scene(file, text);
    // A node that is there before the load makes it possible to see whether a failed load cleared
    // the scene or left half of its own nodes behind.
    scene.Root().AddChild("Existing");
    try {
        Load();
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test too.
        FAIL() << "loaded without an error";
    } catch (const ContentError& e) {
        // Parts are searched for one by one, so a case can check several facts of a long message,
        // or only its start, as WrongRotationType does.
        for (auto& part : GetParam().expected)
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    ASSERT_EQ(scene.Root().ChildCount(), 1u) << "a failed load must leave the scene as it was";
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Content, ContentLoaderErrors,
    ::testing::Values(
        ErrorCase{
            "UnknownSprite",
            {{"scene.json", R"({"nodes": [{"include": "states.json"}]})"},
             {"states.json", R"({"nodes": [{"name": "States", "children": [{"include": "menu.json"}]}]})"},
             {"menu.json", R"({"nodes": [{"name": "MainMenu", "children": [
                        {"name": "Ship", "components": [{"type": "sprite", "sprite": "Shipp"}]}]}]})"}},
            {R"(assets/scene/menu.json: States/MainMenu/Ship: unknown sprite "Shipp")"}},
        ErrorCase{"UnknownComponentType",
                  {{"scene.json", R"({"nodes": [{"name": "Ship", "components": [{"type": "sprit"}]}]})"}},
                  {R"(assets/scene/scene.json: Ship: unknown component type "sprit")"}},
        ErrorCase{"ComponentWithoutType",
                  {{"scene.json", R"({"nodes": [{"name": "Ship", "components": [{"sprite": "Ship"}]}]})"}},
                  {R"(assets/scene/scene.json: Ship: a component needs a "type")"}},
        ErrorCase{
            "UnknownNodeKey",
            {{"scene.json", R"({"nodes": [{"name": "A", "children": [{"name": "B", "positon": [1, 2]}]}]})"}},
            {R"(assets/scene/scene.json: A/B: unknown node key "positon")"}},
        ErrorCase{
            "UnknownSpriteKey",
            {{"scene.json",
              R"({"nodes": [{"name": "Ship", "components": [{"type": "sprite", "sprite": "Ship", "colour": "#fff"}]}]})"}},
            {R"(assets/scene/scene.json: Ship: unknown sprite key "colour")"}},
        ErrorCase{"WrongLayerType",
                  {{"scene.json", R"({"nodes": [{"name": "A", "layer": "front"}]})"}},
                  {R"(assets/scene/scene.json: A: "layer" must be an integer)"}},
        ErrorCase{"WrongPositionType",
                  {{"scene.json", R"({"nodes": [{"name": "A", "position": "left"}]})"}},
                  {R"(assets/scene/scene.json: A: "position" must be [x, y] or [x, y, z])"}},
        ErrorCase{"WrongRotationType",
                  {{"scene.json", R"({"nodes": [{"name": "A", "rotation": [1]}]})"}},
                  {R"(assets/scene/scene.json: A: "rotation" must be)"}},
        ErrorCase{
            "WrongOrderType",
            {{"scene.json",
              R"({"nodes": [{"name": "Ship", "components": [{"type": "sprite", "sprite": "Ship", "order": 1.5}]}]})"}},
            {R"(assets/scene/scene.json: Ship: "order" must be an integer)"}},
        ErrorCase{"ChildrenNotAList",
                  {{"scene.json", R"({"nodes": [{"name": "A", "children": {"name": "B"}}]})"}},
                  {R"(assets/scene/scene.json: A: "children" must be a list)"}},
        ErrorCase{"NodeWithoutName",
                  {{"scene.json", R"({"nodes": [{"name": "A", "children": [{"tag": "x"}]}]})"}},
                  {R"(assets/scene/scene.json: A: a node needs a "name")"}},
        ErrorCase{"SlashInName",
                  {{"scene.json", R"({"nodes": [{"name": "A", "children": [{"name": "B/C"}]}]})"}},
                  {R"(assets/scene/scene.json: A/B/C: a node's "name" cannot hold '/')"}},
        ErrorCase{
            "MissingInclude",
            {{"scene.json", R"({"nodes": [{"name": "States", "children": [{"include": "gone.json"}]}]})"}},
            {R"(assets/scene/scene.json: States: cannot open "gone.json")"}},
        ErrorCase{"MissingRootFile",
                  {{"other.json", R"({"nodes": []})"}},
                  {R"(assets/scene/scene.json: cannot open)"}},
        ErrorCase{"IncludeCycle",
                  {{"scene.json", R"({"nodes": [{"include": "a.json"}]})"},
                   {"a.json", R"({"nodes": [{"name": "A", "children": [{"include": "b.json"}]}]})"},
                   {"b.json", R"({"nodes": [{"include": "./a.json"}]})"}},
                  {"assets/scene/b.json: A: include cycle: scene.json -> a.json -> b.json -> a.json"}},
        ErrorCase{"BadJson",
                  {{"scene.json", R"({"nodes": [{"name": "A", "children": [{"include": "a.json"}]}]})"},
                   {"a.json", "{\"nodes\": [\n  {\"name\": \"B\",, }\n]}"}},
                  {"assets/scene/a.json: bad JSON at byte 28", "line 2, column 16",
                   "included from assets/scene/scene.json: A"}},
        ErrorCase{"NumberBeyondDouble",
                  {{"scene.json", R"({"nodes": [{"name": "A", "scale": 1e400}]})"}},
                  {"assets/scene/scene.json: bad JSON: number overflow"}},
        ErrorCase{"ValueNestedTooDeep",
                  {{"scene.json", DeepValue(200000)}},
                  {"assets/scene/scene.json: nests deeper than 256 levels"}},
        ErrorCase{"NodesNestedTooDeep",
                  {{"scene.json", DeepNodes(2000)}},
                  {"assets/scene/scene.json: nests deeper than 256 levels"}},
        ErrorCase{"PrefabsNestedTooDeep", PrefabChain(130), {"nests deeper than 128 levels"}},
        ErrorCase{"PositionFarOff",
                  {{"scene.json", R"({"nodes": [{"name": "A", "position": [3.4e38, 0]}]})"}},
                  {R"(assets/scene/scene.json: A: a node's "position" must lie within 10000 units)"}},
        ErrorCase{"ScaleAbsurd",
                  {{"scene.json", R"({"nodes": [{"name": "A", "scale": 3.4e38}]})"}},
                  {R"(assets/scene/scene.json: A: a node's "scale" must be at most 1000)"}},
        ErrorCase{"TopLevelTypo",
                  {{"scene.json", R"({"node": [{"name": "A"}]})"}},
                  {R"(assets/scene/scene.json: unknown file key "node")"}},
        ErrorCase{
            "OverridesOnAManyNodeFile",
            {{"scene.json",
              R"({"nodes": [{"name": "Hud", "children": [{"include": "two.json", "name": "X"}]}]})"},
             {"two.json", R"({"nodes": [{"name": "A"}, {"name": "B"}]})"}},
            {R"(assets/scene/scene.json: Hud: "two.json" must hold exactly one node to be used with overrides; it holds 2)"}},
        ErrorCase{
            "PrefabOfAManyNodeFile",
            {{"scene.json", R"({"nodes": [{"prefab": "two.json"}]})"},
             {"two.json", R"({"nodes": [{"name": "A"}, {"name": "B"}]})"}},
            {R"(assets/scene/scene.json: "two.json" must hold exactly one node to be used as a prefab)"}},
        ErrorCase{
            "IncludeAndPrefabTogether",
            {{"scene.json",
              R"({"nodes": [{"name": "A", "children": [{"include": "x.json", "prefab": "x.json"}]}]})"}},
            {R"(assets/scene/scene.json: A: a node cannot have both "include" and "prefab")"}},
        ErrorCase{"OverrideTypoOnInclude",
                  {{"scene.json", R"({"nodes": [{"include": "one.json", "postion": [1, 1]}]})"},
                   {"one.json", R"({"nodes": [{"name": "One"}]})"}},
                  {R"(assets/scene/scene.json: unknown node key "postion")"}},
        ErrorCase{"MissingClip",
                  {{"scene.json",
                    R"({"nodes": [{"name": "Ship", "components": [{"type": "sound", "clip": "Boom"}]}]})"}},
                  {R"(assets/scene/scene.json: Ship: unknown clip "Boom")"}},
        ErrorCase{
            "AfterLoadStepNamesItsNode",
            {{"scene.json", R"({"nodes": [{"include": "late.json"}]})"},
             {"late.json",
              R"({"nodes": [{"name": "Hud", "children": [{"name": "Late", "components": [{"type": "late_fail"}]}]}]})"}},
            {"assets/scene/late.json: Hud/Late: target missing"}}),
    mj::testing::PrintedName());

}  // namespace
