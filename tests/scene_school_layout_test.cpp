/*
 * Measures the school at six screen sizes, to show that its figures and buttons are large, whole
 * and apart from each other. Figure colliders are world boxes and go through the camera, while
 * button rectangles come from their RectTransform, so that both can be compared as pixel
 * rectangles. Each case opens the school at its own size first, because the camera and the layout
 * are read afterwards.
 */
#include <sstream>
#include <string>
#include <vector>

#include "core/Camera.h"
#include "param_name.h"
#include "physics/Collider.h"
#include "school_fixture.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

struct ScreenCase {
    int width, height;
};

// GoogleTest finds this overload through the namespace of ScreenCase, so the two must stay
// together.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

// From 4:3 tablets to 21:9 phones, with both sides of the narrow-screen switch.
const ScreenCase SCREENS[] = {{1024, 768},  {1400, 1000}, {1280, 720},
                              {1920, 1080}, {2400, 1080}, {2520, 1080}};

std::string Edges(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << " .. " << r.xMax() << ", " << r.yMax() << "]";
    return out.str();
}

// Shared edges count as inside: a box ending at x 1024 on a screen 1024 wide passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

class SchoolLayout : public mj::testing::SchoolFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // A world box in screen pixels, grown about the node's origin as a chosen figure grows.
    Rect OnScreen(const Node& figure, float grow = 1) {
        Rect box = figure.GetComponent<Collider>()->WorldBounds();
        Vec3 origin = figure.Position();
        // Moves a point away from the figure's origin by the factor: with the origin at x 2 and
        // grow 1.5, x 3 becomes 3.5. A factor of 1 leaves the box as it is.
        auto at = [&](float x, float y) {
            return engine->GetCamera().WorldToScreen(
                {origin.x + (x - origin.x) * grow, origin.y + (y - origin.y) * grow, 0});
        };
        Vec3 low = at(box.x, box.y), high = at(box.xMax(), box.yMax());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    Rect UiRect(const std::string& path) { return Find(path).GetComponent<RectTransform>()->ScreenRect(); }
    std::vector<std::string> Buttons() {
        return {std::string(BUTTONS) + "/Cat", std::string(BUTTONS) + "/Dog",
                std::string(BUTTONS) + "/Monkey"};
    }
};

}  // namespace

// Each animal's three figures: big, whole on screen even when grown, apart from each other and
// from every button; the buttons themselves whole on screen, apart, and big enough for a finger.
TEST_P(SchoolLayout, FiguresAndButtonsAreBigAndClearOfEachOther) {
    const ScreenCase& c = GetParam();
    Open(c.width, c.height);
    Rect screen{0, 0, float(c.width), float(c.height)};
    float unit = engine->GetCamera().PixelsPerUnit();

    // Each button is checked against those already listed and added afterwards; added first, it
    // would overlap itself.
    std::vector<Rect> controls{UiRect(HOME)};
    for (const std::string& button : Buttons()) {
        Rect r = UiRect(button);
        EXPECT_TRUE(Inside(r, screen)) << button << " " << Edges(r);
        EXPECT_GE(r.w, 1.8f * unit) << button;
        for (const Rect& other : controls) EXPECT_FALSE(r.Overlaps(other)) << button << " " << Edges(r);
        controls.push_back(r);
    }

    for (const char* animal : {"Cat", "Dog", "Monkey"}) {
        PressAnimal(animal);
        std::vector<Rect> figures;
        for (int i = 1; i <= 3; ++i) {
            std::string name = std::string(animal) + std::to_string(i);
            Rect box = OnScreen(Figure(name)),
                 grown = OnScreen(Figure(name), SchoolController::SELECTED_SCALE);
            EXPECT_GE(box.h, 0.25f * float(c.height)) << name << " is a big figure";
            EXPECT_GE(box.w, 1.8f * unit) << name;
            EXPECT_TRUE(Inside(grown, screen)) << name << " grown " << Edges(grown);
            // The grown box has to clear the controls; neighbours are compared at resting size,
            // since the others shrink when one is chosen.
            for (const Rect& control : controls)
                EXPECT_FALSE(grown.Overlaps(control)) << name << " " << Edges(grown);
            for (const Rect& other : figures) EXPECT_FALSE(box.Overlaps(other)) << name << " " << Edges(box);
            figures.push_back(box);
        }
    }
}

TEST_P(SchoolLayout, TheParkedButtonsAreOffScreen) {
    const ScreenCase& c = GetParam();
    Open(c.width, c.height);
    Page().ApplyButtons(false);
    // Outlasts the one-second slide. A left edge at the screen's width or beyond puts the whole
    // button outside on the right.
    Step(1.1f);
    for (const std::string& button : Buttons())
        EXPECT_GE(UiRect(button).x, float(c.width)) << button << " " << Edges(UiRect(button));
}

INSTANTIATE_TEST_SUITE_P(Screens, SchoolLayout, ::testing::ValuesIn(SCREENS), mj::testing::PrintedName());
