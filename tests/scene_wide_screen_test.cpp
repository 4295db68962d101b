/*
 * Opens scenes at six window sizes and compares rectangles in world units, so a picture that falls
 * short of a screen edge fails. Each parameter pairs a scene with a size: the test starts the
 * engine at that size, calls the scene's own reach method through a member pointer, and only then
 * reads the camera's view and the sprite's bounds. One fixture class serves both the background
 * and the lunar ground, each with its own table of scenes. The menu's stars need no route and take
 * the size alone.
 */
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "hangar_fixture.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

// Declared ahead because SceneEntry points to this class's methods, while the class itself takes
// SceneEntry as its parameter.
class WideScreen;

// A scene with a full-screen background and how a child gets there from the start of the game.
struct SceneEntry {
    // Child of "States" to look up. It also goes into the test's name, so it must hold only
    // letters, digits and underscores.
    const char* node;
    void (WideScreen::*reach)();
};

struct ScreenSize {
    int width, height;
};

// Every screen from 4:3 tablets to 21:9 phones, with both sides of the narrow-screen switch at 0.7.
constexpr ScreenSize SIZES[] = {{1024, 768},  {1400, 1000}, {1280, 720},
                                {2160, 1080}, {2400, 1080}, {2520, 1080}};

class WideScreen : public mj::testing::HangarFixture,
                   public ::testing::WithParamInterface<std::tuple<SceneEntry, ScreenSize>> {
  public:
    // The routes are public because the scene tables outside the class take their addresses.
    void WaitInMenu() { Step(2.5f); }
    void GoToHangar() { EnterHangar(); }
    // A template, so that each stop yields a separate function without arguments, the only shape
    // SceneEntry::reach accepts.
    template <JourneyStop Stop>
    void GoTo() {
        Step(2.5f);
        States().SetState(Stop);
        Step(2.5f);
    }
    void GoToDressingRoom() {
        WaitInMenu();
        States().SetState(JourneyStop::Dressing);
        Step(2.6f);
    }

  protected:
    Node& SceneNode(const SceneEntry& scene) { return Find(std::string("States/") + scene.node); }
};

// A new row here adds one test for each size; nine rows by six sizes make 54.
const SceneEntry SCENES[] = {
    {"MainMenu", &WideScreen::WaitInMenu},
    {"EngineeringHangar", &WideScreen::GoToHangar},
    {"School", &WideScreen::GoTo<JourneyStop::School>},
    {"Gym", &WideScreen::GoTo<JourneyStop::Gym>},
    {"DressingRoom", &WideScreen::GoToDressingRoom},
    {"CommandPost", &WideScreen::GoTo<JourneyStop::CommandPost>},
    {"Cosmodrome", &WideScreen::GoTo<JourneyStop::Cosmodrome>},
    {"Space", &WideScreen::GoTo<JourneyStop::Space>},
    {"Planet", &WideScreen::GoTo<JourneyStop::Planet>},
};

std::string SizeName(const ScreenSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// GoogleTest finds PrintTo through the argument's namespace, so both overloads must stay beside
// their types; otherwise a failure would print the struct's raw bytes.
void PrintTo(const SceneEntry& scene, std::ostream* out) {
    *out << scene.node;
}
void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << SizeName(size);
}

// Lower corner first, then the upper one, in world units.
std::string Edges(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " .. " << r.xMax() << ", " << r.yMax() << "]";
    return out.str();
}

}  // namespace

// Float rounding in the camera and the node scale may leave the edges a hair apart.
constexpr float EDGE = 1e-3f;

TEST_P(WideScreen, TheBackgroundCoversTheWholeView) {
    auto [scene, size] = GetParam();
    Start(size.width, size.height);
    (this->*scene.reach)();
    // Stops here if the route ended elsewhere, since the bounds of a hidden scene would prove
    // nothing.
    ASSERT_TRUE(SceneNode(scene).ActiveSelf()) << scene.node << " is not showing";

    Rect view = engine->GetCamera().VisibleWorld();
    Node* node = SceneNode(scene).Find("Background");
    // Must end the test on failure, because the next line dereferences both pointers.
    ASSERT_TRUE(node && node->GetComponent<SpriteRenderer>()) << scene.node << " has no Background sprite";
    Rect background = node->GetComponent<SpriteRenderer>()->WorldBounds();
    std::string seen = "view " + Edges(view) + ", background " + Edges(background);
    // The slack works one way: with the view's edge at -8, a background starting at -7.999 still
    // passes, and one reaching further out always does.
    EXPECT_LE(background.x, view.x + EDGE) << seen;
    EXPECT_GE(background.xMax(), view.xMax() - EDGE) << seen;
    EXPECT_LE(background.y, view.y + EDGE) << seen;
    EXPECT_GE(background.yMax(), view.yMax() - EDGE) << seen;
}

INSTANTIATE_TEST_SUITE_P(Scenes, WideScreen,
                         ::testing::Combine(::testing::ValuesIn(SCENES), ::testing::ValuesIn(SIZES)),
                         [](const ::testing::TestParamInfo<WideScreen::ParamType>& caseInfo) {
                             return std::string(std::get<0>(caseInfo.param).node) + "_" +
                                    SizeName(std::get<1>(caseInfo.param));
                         });

using LunarSurface = WideScreen;

// The lunar surface reaches both side edges and the bottom of every screen, and lies under the
// astronaut's feet all along its walk.
TEST_P(LunarSurface, CoversTheBottomOfTheViewUnderTheWalk) {
    auto [scene, size] = GetParam();
    Start(size.width, size.height);
    (this->*scene.reach)();
    Rect view = engine->GetCamera().VisibleWorld();
    Rect surface = Find("States/Planet/Moon").GetComponent<SpriteRenderer>()->WorldBounds();
    std::string seen = "view " + Edges(view) + ", surface " + Edges(surface);
    EXPECT_LE(surface.x, view.x + EDGE) << seen;
    EXPECT_GE(surface.xMax(), view.xMax() - EDGE) << seen;
    EXPECT_LE(surface.y, view.y + EDGE) << seen;
    Rect shadow = Find("States/Planet/AstronautFace/Shadow").GetComponent<SpriteRenderer>()->WorldBounds();
    EXPECT_GT(surface.yMax(), shadow.yMax()) << "the feet stand on the ground: " << seen;
}

const SceneEntry PLANET[] = {{"Planet", &WideScreen::GoTo<JourneyStop::Planet>}};

// The alias gives the same fixture a second suite name, so the ground test runs with this table
// and not with SCENES.
INSTANTIATE_TEST_SUITE_P(Planet, LunarSurface,
                         ::testing::Combine(::testing::ValuesIn(PLANET), ::testing::ValuesIn(SIZES)),
                         [](const ::testing::TestParamInfo<WideScreen::ParamType>& caseInfo) {
                             return SizeName(std::get<1>(caseInfo.param));
                         });

class MenuStars : public mj::testing::GameFixture, public ::testing::WithParamInterface<ScreenSize> {};

// On every screen shape each of the menu's stars is whole, or wholly beyond the edge, and none
// lies under a button of the menu's page.
TEST_P(MenuStars, AreWholeAndClearOfTheButtons) {
    const ScreenSize& size = GetParam();
    Start(size.width, size.height);
    Step(2.5f);
    Camera& camera = engine->GetCamera();
    Rect view = camera.VisibleWorld();
    std::vector<std::pair<std::string, Rect>> buttons;
    // A hidden node returns before the button check, so only buttons that are themselves active
    // are collected.
    Find("UI/MainPage").Visit([&](Node& node) {
        if (!node.ActiveSelf()) return false;
        auto* rect = node.GetComponent<RectTransform>();
        if (rect && node.GetComponent<Button>()) {
            Rect s = rect->ScreenRect();
            // Buttons are laid out in screen pixels and stars in world units, so two opposite
            // corners are converted: (1, 2) and (3, 5) become a rectangle at (1, 2), 2 wide and 3
            // high.
            Vec3 a = camera.ScreenToWorld({s.x, s.y, 0}), b = camera.ScreenToWorld({s.xMax(), s.yMax(), 0});
            buttons.emplace_back(node.name, Rect{a.x, a.y, b.x - a.x, b.y - a.y});
        }
        return true;
    });
    // With an empty list the overlap loop below would pass without checking anything.
    ASSERT_FALSE(buttons.empty());
    for (const auto& star : Find("States/MainMenu/Stars").Children()) {
        Rect r = star->GetComponent<SpriteRenderer>()->WorldBounds();
        // No slack here: a star may touch the edge exactly but not cross it.
        bool inside = r.x >= view.x && r.xMax() <= view.xMax() && r.y >= view.y && r.yMax() <= view.yMax();
        EXPECT_TRUE(inside || !r.Overlaps(view)) << star->name << " is cut by the edge: " << Edges(r);
        for (const auto& [name, button] : buttons)
            EXPECT_FALSE(r.Overlaps(button)) << star->name << " lies under " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuStars, ::testing::ValuesIn(SIZES),
                         [](const auto& caseInfo) { return SizeName(caseInfo.param); });
