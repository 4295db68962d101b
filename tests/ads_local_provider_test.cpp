#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/LocalAdsProvider.h"
#include "game_fixture.h"
#include "param_name.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

constexpr float FINGER_TARGET = 1.8f;  // world units a small finger hits reliably
const std::string CARD = "AdsOverlay/Interstitial/Card";
const std::string CLOSE = CARD + "/CloseButton";
const std::string BANNER = "AdsOverlay/Banner";

struct ScreenShape {
    const char* name;
    int width, height;
};
void PrintTo(const ScreenShape& shape, std::ostream* os) {
    *os << shape.name;
}

// The 4:3 view and the wide ones, where the camera shows more of the world and a unit is fewer pixels.
const ScreenShape SHAPES[] = {{"Tablet4x3", 1024, 768},
                              {"Wide16x9", 1920, 1080},
                              {"Phone20x9", 2400, 1080},
                              {"SmallPhone20x9", 1280, 576}};

bool Inside(const Rect& inner, const Rect& outer) {
    const float slack = 0.5f;  // pixels of rounding
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

// The nearest node at or above this one that has a UI rect, the rect a label is laid out in.
const Node& WithRect(const Node& node) {
    const Node* n = &node;
    while (n && !n->GetComponent<RectTransform>()) n = n->Parent();
    if (!n) throw std::runtime_error(node.Path() + " is in no UI rect");
    return *n;
}

class LocalAdsOn : public mj::testing::GameFixture, public ::testing::WithParamInterface<ScreenShape> {
  protected:
    void SetUp() override {
        Start(GetParam().width, GetParam().height);
        Step(2.5f);
    }
    LocalAdsProvider& Provider() { return dynamic_cast<LocalAdsProvider&>(*engine->Ads()); }
    Rect ScreenRectOf(const std::string& path) {
        return Find(path).GetComponent<RectTransform>()->ScreenRect();
    }
    float PixelsPerUnit() { return engine->GetCamera().PixelsPerUnit(); }
};

class LocalAdSurfaces : public LocalAdsOn {};

}  // namespace

// A child closes the card with one finger: the button is a finger wide and tall, sits in the card on
// the screen, and takes a press anywhere on it.
TEST_P(LocalAdsOn, CloseButtonIsAFingerWideAndTakesAPressAnywhereOnIt) {
    Provider().ShowCard([] {});
    Rect close = ScreenRectOf(CLOSE);
    EXPECT_GE(close.w / PixelsPerUnit(), FINGER_TARGET) << "wide";
    EXPECT_GE(close.h / PixelsPerUnit(), FINGER_TARGET) << "tall";
    EXPECT_TRUE(Inside(close, ScreenRectOf(CARD))) << "in the card";
    Rect screen{0, 0, float(GetParam().width), float(GetParam().height)};
    EXPECT_TRUE(Inside(ScreenRectOf(CARD), screen)) << "the card is on the screen";

    struct Spot {
        const char* name;
        Vec2 at;  // 0..1 of the button from its lower-left corner
    } spots[] = {{"lower left", {0.1f, 0.1f}},
                 {"lower right", {0.9f, 0.1f}},
                 {"upper left", {0.1f, 0.9f}},
                 {"upper right", {0.9f, 0.9f}}};
    int closed = 0;
    for (const Spot& spot : spots) {
        Provider().ShowCard([&closed] { ++closed; });
        Vec2 at{close.x + spot.at.x * close.w, close.y + spot.at.y * close.h};
        Press(at);
        Press(at, PointerEvent::Kind::Up);
        EXPECT_FALSE(Provider().IsCardShown()) << spot.name;
        Step(STEP);
    }
    EXPECT_EQ(closed, 4) << "each close reaches the game once";
}

INSTANTIATE_TEST_SUITE_P(Screens, LocalAdsOn, ::testing::ValuesIn(SHAPES), mj::testing::PrintedName());

// Advertising shown to children is marked as such, on both surfaces, in the game's font; the rest is
// pictures, not placeholder words.
TEST_P(LocalAdSurfaces, AreMarkedAdAndShowPicturesNotWords) {
    Provider().ShowCard([] {});
    Provider().SetBannerVisible(true);
    for (const std::string& surface : {BANNER, CARD}) {
        std::vector<Label*> labels;
        Find(surface).GetComponentsInChildren(labels, false);
        ASSERT_EQ(labels.size(), 1u) << surface << " carries one word";
        const Label& mark = *labels[0];
        EXPECT_EQ(mark.text, "Ad") << surface;
        EXPECT_GT(mark.color.a, 0) << surface;
        const Node& plate = WithRect(*mark.GetNode());
        EXPECT_NE(plate.GetComponent<Image>()->sprite, nullptr) << surface << ": the word is on a plate";
        EXPECT_TRUE(Inside(plate.GetComponent<RectTransform>()->ScreenRect(), ScreenRectOf(surface)))
            << surface << ": the mark is on it";
    }
    std::vector<Label*> words;
    Find("AdsOverlay").GetComponentsInChildren(words);
    EXPECT_EQ(words.size(), 2u) << "no other word anywhere in the overlay";

    for (const std::string& picture : {BANNER, CARD, CLOSE}) {
        const Image& image = *Find(picture).GetComponent<Image>();
        EXPECT_NE(image.sprite, nullptr) << picture << " is drawn, not a bare rectangle";
        EXPECT_EQ(image.color.a, 1) << picture << " is opaque";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LocalAdSurfaces, ::testing::Values(SHAPES[0], SHAPES[2]),
                         mj::testing::PrintedName());
