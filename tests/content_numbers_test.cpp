#include <gtest/gtest.h>

#include "anim/AnimReaders.h"
#include "content/CoreReaders.h"
#include "content/SceneLoader.h"
#include "content_temp_assets.h"
#include "fx/FxReaders.h"
#include "physics/PhysicsReaders.h"

using namespace mj;

namespace {

struct NumberCase {
    const char* label;
    const char* node;      // the node "B" under "A", as written in the scene
    const char* expected;  // part of the message after "file: A/B: "
};

// Numbers that JSON holds but a float does not (or that are not numbers at all once read) must stop
// the load with the file and node named, rather than turn into infinity and blank the world.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.label;
}

class ContentNumbers : public ::testing::TestWithParam<NumberCase> {
  protected:
    void SetUp() override {
        assets.Svg("Ship.svg", 200, 100);
        RegisterCoreReaders(readers);
        RegisterPhysicsReaders(readers);
        RegisterFxReaders(readers);
        RegisterAnimReaders(readers);
    }

    mj::testing::TempAssets assets;
    ComponentReaders readers;
    Scene scene;
};

TEST_P(ContentNumbers, OutOfRangeNamesTheFileAndNode) {
    assets.Scene("scene.json",
                 std::string(R"({"nodes": [{"name": "A", "children": [)") + GetParam().node + "]}]}");
    try {
        SceneLoader(assets.Dir(), readers).Load(scene);
        FAIL() << "loaded without an error";
    } catch (const ContentError& e) {
        EXPECT_NE(
            std::string(e.what()).find(std::string("assets/scene/scene.json: A/B: ") + GetParam().expected),
            std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Content, ContentNumbers,
    ::testing::Values(
        NumberCase{"ScaleBeyondFloat", R"({"name": "B", "scale": 1e39})", "the number 1e+39 is out of range"},
        NumberCase{"NegativeScaleBeyondFloat", R"({"name": "B", "scale": [1, -1e39]})",
                   "the number -1e+39 is out of range"},
        NumberCase{"PositionBeyondFloat", R"({"name": "B", "position": [0, 3.5e38]})",
                   "the number 3.5e+38 is out of range"},
        NumberCase{"RotationBeyondFloat", R"({"name": "B", "rotation": 1e39})",
                   "the number 1e+39 is out of range"},
        NumberCase{"LayerBeyondInt", R"({"name": "B", "layer": 3000000000})",
                   R"("layer" must be an integer)"},
        NumberCase{
            "OrderBelowInt",
            R"({"name": "B", "components": [{"type": "sprite", "sprite": "Ship", "order": -3000000000}]})",
            R"("order" must be an integer)"},
        NumberCase{
            "ColourBeyondFloat",
            R"({"name": "B", "components": [{"type": "sprite", "sprite": "Ship", "color": [1e39, 0, 0]}]})",
            "the number 1e+39 is out of range"},
        NumberCase{
            "PolygonPointBeyondFloat",
            R"({"name": "B", "components": [{"type": "polygon_collider", "points": [[0, 0], [1, 0], [1e39, 1]]}]})",
            "the number 1e+39 is out of range"},
        NumberCase{"ParticleRangeBeyondFloat",
                   R"({"name": "B", "components": [{"type": "particles", "speed": [0, 1e39]}]})",
                   "the number 1e+39 is out of range"},
        NumberCase{"LinePointBeyondFloat",
                   R"({"name": "B", "components": [{"type": "line", "points": [[0, 0], [0, 0, 1e39]]}]})",
                   "the number 1e+39 is out of range"},
        NumberCase{"AnimatorKeyTimeBeyondFloat",
                   R"({"name": "B", "components": [{"type": "animator", "states": {"S": {"tracks": [
                       {"path": "", "property": "rotation", "keys": [[1e39, 0]]}]}}}]})",
                   "the number 1e+39 is out of range"},
        NumberCase{
            "AnimatorLengthBeyondFloat",
            R"({"name": "B", "components": [{"type": "animator", "states": {"S": {"length": 1e39}}}]})",
            "the number 1e+39 is out of range"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
