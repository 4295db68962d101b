/*
 * Checks that UI components are built correctly from JSON. SetUp registers the readers, and Read
 * parses a text and passes it to the reader for its type, which puts the component on the shared
 * node. The tests then look the components up on that node to compare given values and defaults,
 * or expect a ContentError for values that must be refused.
 */
#include <gtest/gtest.h>

#include "animphys_load_context.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PointerHandler.h"
#include "ui/RectTransform.h"
#include "ui/UiReaders.h"

using namespace mj;
using nlohmann::json;

namespace {

class UiReaders : public ::testing::Test {
  protected:
    // The readers have to be registered before the first Read, since the component's type is
    // looked up among them.
    void SetUp() override { RegisterUiReaders(readers); }
    void Read(const char* text) { test_support::ReadComponent(readers, node, json::parse(text), ctx); }
    ComponentReaders readers;
    test_support::FakeLoadContext ctx;
    Node node;
};

TEST_F(UiReaders, ReadEveryKind) {
    // All the components go on one node, so each can be fetched by its type afterwards.
    Read(R"({"type": "canvas", "referenceHeight": 1080})");
    Read(R"({"type": "rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "position": [0, -10], "size": [-40, 120]})");
    Read(R"({"type": "image", "sprite": "Bar", "color": "#FF000080", "raycastTarget": false,
             "preserveAspect": true, "fill": 0.5, "fillMethod": "vertical", "fillOrigin": "top"})");
    Read(R"({"type": "button", "interactable": false})");
    Read(R"({"type": "label", "text": "Play", "fontSize": 72, "color": [0, 0, 1], "align": "right"})");
    Read(R"({"type": "pointer_handler"})");

    EXPECT_EQ(node.GetComponent<Canvas>()->referenceHeight, 1080);
    auto* rect = node.GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(rect->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(rect->pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, -10}));
    EXPECT_EQ(rect->sizeDelta, (Vec2{-40, 120}));
    auto* image = node.GetComponent<Image>();
    // A hard assertion, because the next line dereferences the sprite.
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "Bar");
    // The last two hex digits are alpha: 80 is 128, so about 0.5.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-3);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(image->fillMethod, FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin, FillOrigin::Top);
    EXPECT_FALSE(node.GetComponent<Button>()->interactable);
    auto* label = node.GetComponent<Label>();
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->fontSize, 72);
    // The colour was given as three numbers, so alpha falls back to 1.
    EXPECT_EQ(label->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(label->alignment, TextAlign::Right);
    EXPECT_NE(node.GetComponent<PointerHandler>(), nullptr);
}

// Leaving keys out is valid: an image without a sprite is white, fully filled and hit by raycasts,
// and a button can be pressed.
TEST_F(UiReaders, DefaultsMakeAPlainTappableWhiteRect) {
    Read(R"({"type": "image"})");
    Read(R"({"type": "button"})");
    auto* image = node.GetComponent<Image>();
    EXPECT_FALSE(image->sprite);
    EXPECT_EQ(image->color, Color::White());
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(image->fillAmount, 1);
    EXPECT_TRUE(node.GetComponent<Button>()->interactable);
}

TEST_F(UiReaders, RejectBrokenValues) {
    // The values fail for different reasons: out of range, wrong type, unknown key or word, and
    // pairs that don't fit together. An origin of "top" is refused when no method is given, and
    // "left" is refused with a vertical fill. A fill of 1.5 is an error here, although
    // Image::Shown treats such an amount as full.
    for (const char* text : {
             R"({"type": "canvas", "referenceHeight": 0})",
             R"({"type": "rect", "anchorMin": [1, 0], "anchorMax": [0, 1]})",
             R"({"type": "rect", "offset": [0, 0]})",
             R"({"type": "image", "fill": 1.5})",
             R"({"type": "image", "fillMethod": "radial"})",
             R"({"type": "image", "fillOrigin": "top"})",
             R"({"type": "image", "fillMethod": "vertical", "fillOrigin": "left"})",
             R"({"type": "button", "interactable": "yes"})",
             R"({"type": "label", "align": "middle"})",
             R"({"type": "label", "fontSize": -4})",
             R"({"type": "pointer_handler", "drag": true})",
         }) {
        // Names the JSON text in the failure message, since every case shares one assertion.
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), ContentError);
    }
}

}  // namespace
