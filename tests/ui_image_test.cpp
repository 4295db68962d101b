/*
 * Checks what an image shows and what it puts in the render queue. The first tests call Shown
 * directly to see the rectangle and texture coordinates after filling and aspect fitting. The
 * UiDraw tests place a bar on a half-size screen, draw it into a queue and compare the resulting
 * quads or texts, including the look a Button on the same node gives to the image and to its
 * children.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/RenderQueue.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui_fixture.h"

using namespace mj;
using test_support::ExpectRectNear;

namespace {

// The fill amount cuts position and texture by the same share, measured from the origin side. A
// quarter from the right keeps 50 of 200 units, starting at 10 + 150 = 160, with u starting at
// 0.75. Amounts above 1 count as 1.
TEST(UiImageFill, CutsTheRectAndTheUvTogether) {
    struct Case {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect rect, uv;
    };
    const Rect full{10, 20, 200, 100};
    const Case cases[] = {
        {"full", FillMethod::Horizontal, FillOrigin::Left, 1, full, {0, 0, 1, 1}},
        {"left quarter",
         FillMethod::Horizontal,
         FillOrigin::Left,
         0.25f,
         {10, 20, 50, 100},
         {0, 0, 0.25f, 1}},
        {"right quarter",
         FillMethod::Horizontal,
         FillOrigin::Right,
         0.25f,
         {160, 20, 50, 100},
         {0.75f, 0, 0.25f, 1}},
        {"bottom part", FillMethod::Vertical, FillOrigin::Bottom, 0.3f, {10, 20, 200, 30}, {0, 0, 1, 0.3f}},
        {"top part", FillMethod::Vertical, FillOrigin::Top, 0.3f, {10, 90, 200, 30}, {0, 0.7f, 1, 0.3f}},
        {"empty", FillMethod::Horizontal, FillOrigin::Left, 0, {10, 20, 0, 100}, {0, 0, 0, 1}},
        {"over-full is full", FillMethod::Vertical, FillOrigin::Top, 1.5f, full, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        Image::Part part = image.Shown(full, {0.5f, 0.5f});
        ExpectRectNear(part.rect, c.rect, 1e-4f);
        ExpectRectNear(part.uv, c.uv, 1e-6f);
    }
}

// A 2:1 sprite in a 200x200 rect becomes 200x100, and the 100 units left over are split by the
// pivot: y is 50 for a pivot of 0.5 and 100 for a pivot of 1. In the 400x100 rect the width is cut
// instead.
TEST(UiImageFill, PreserveAspectShrinksTowardsThePivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 2;
    sprite->height = 1;
    Image image;
    image.sprite = sprite;
    image.preserveAspect = true;
    ExpectRectNear(image.Shown({0, 0, 200, 200}, {0.5f, 0.5f}).rect, {0, 50, 200, 100});
    ExpectRectNear(image.Shown({0, 0, 200, 200}, {0.5f, 1}).rect, {0, 100, 200, 100});
    ExpectRectNear(image.Shown({0, 0, 400, 100}, {0, 0.5f}).rect, {0, 0, 200, 100});
}

// Where a quad's drawn rectangle lies, before its rotation.
Rect DrawnRect(const DrawQuad& q) {
    // A quad's position is where its pivot lies, so the lower-left corner is found by stepping
    // back by the pivot's share of the size.
    return {q.position.x - q.pivot.x * q.size.x, q.position.y - q.pivot.y * q.size.y, q.size.x, q.size.y};
}

class UiDraw : public test_support::UiTest {
  protected:
    void SetUp() override {
        screen.Resize(1024, 768);  // half the reference height: pixels are half canvas units
        // The bar is centred on (300, 200) in canvas units, which puts it at {100, 75, 100, 50} in
        // pixels with its pivot at (150, 100).
        node = &AddRect(*canvasNode, "Bar", {0, 0}, {0.5f, 0.5f}, {300, 200}, {200, 100});
        image = &node->AddComponent<Image>();
        image->color = {1, 0.5f, 0.5f, 1};
    }
    // Expects exactly one quad. With an empty queue it returns a default quad, so the failure is
    // reported without reading past the end.
    DrawQuad DrawOne() {
        RenderQueue queue;
        image->Draw(queue);
        EXPECT_EQ(queue.quads.size(), 1u);
        return queue.quads.empty() ? DrawQuad{} : queue.quads[0];
    }

    Node* node = nullptr;
    Image* image = nullptr;
};

TEST_F(UiDraw, ImageDrawsItsFilledPartInScreenPixels) {
    image->fillAmount = 0.25f;
    DrawQuad q = DrawOne();
    EXPECT_EQ(q.space, RenderSpace::Screen);
    ExpectRectNear(DrawnRect(q), {100, 75, 25, 50});
    ExpectRectNear(q.uv, {0, 0, 0.25f, 1});
    // It turns about the pivot of the whole rect, not of the filled part.
    EXPECT_NEAR(q.position.x, 150, 1e-3);
    // The filled part is 25 pixels wide from x = 100, so a turning point at x = 150 means the
    // quad's own pivot.x is 2, outside the 0-1 range.
    EXPECT_NEAR(q.position.y, 100, 1e-3);

    node->SetLocalRotation({0, 0, 30});
    EXPECT_NEAR(DrawOne().rotation, 30, 1e-3);
    // ScreenRect covers the whole rect, not the filled quarter, and leaves out the rotation.
    ExpectRectNear(node->GetComponent<RectTransform>()->ScreenRect(), {100, 75, 100, 50});
}

TEST_F(UiDraw, ButtonLooksPressedAndDisabledWithoutTouchingTheNode) {
    auto& button = node->AddComponent<Button>();
    node->SetLocalScale({2, 2, 1});  // as a pulse tween would
    // Taken with the node already scaled by 2, so the pressed size below must multiply that scale
    // rather than replace it.
    Rect normal = DrawnRect(DrawOne());

    button.SetPressed(true);
    DrawQuad pressed = DrawOne();
    EXPECT_NEAR(pressed.size.x, normal.w * Button::PRESSED_SCALE, 1e-3);
    EXPECT_NEAR(pressed.size.y, normal.h * Button::PRESSED_SCALE, 1e-3);
    EXPECT_LT(pressed.color.r, image->color.r);
    EXPECT_EQ(pressed.color.a, 1);
    // The pressed look exists only in the drawn quad. Writing it to the node would clash with a
    // tween that animates the same scale.
    EXPECT_EQ(node->LocalScale(), (Vec3{2, 2, 1}));

    button.SetPressed(false);
    button.interactable = false;
    DrawQuad disabled = DrawOne();
    ExpectRectNear(DrawnRect(disabled), normal);
    // Disabling halves the alpha, while size and red channel stay as in the normal state.
    EXPECT_FLOAT_EQ(disabled.color.a, 0.5f);
    EXPECT_EQ(disabled.color.r, image->color.r);
}

TEST_F(UiDraw, PressedButtonShrinksItsChildrenToo) {
    auto& label =
        AddRect(*node, "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}).AddComponent<Label>();
    label.text = "Go";
    label.fontSize = 48;
    label.alignment = TextAlign::Left;
    // The button sits on the parent, so the label has to pick up the pressed scale from its
    // ancestor. Font size 48 becomes 24 pixels on this screen before that scale is applied, and
    // the box width 200 becomes 100.
    node->AddComponent<Button>().SetPressed(true);
    RenderQueue queue;
    label.Draw(queue);
    ASSERT_EQ(queue.texts.size(), 1u);
    const DrawText& t = queue.texts[0];
    EXPECT_EQ(t.text, "Go");
    EXPECT_EQ(t.align, TextAlign::Left);
    EXPECT_NEAR(t.fontSize, 24 * Button::PRESSED_SCALE, 1e-3);
    EXPECT_NEAR(t.boxSize.x, 100 * Button::PRESSED_SCALE, 1e-3);
    EXPECT_NEAR(t.position.x, 150, 1e-3);  // the button's pivot stays put
    EXPECT_NEAR(t.position.y, 100, 1e-3);
}

TEST_F(UiDraw, NothingToDrawWhenEmptyOrInvisible) {
    image->fillAmount = 0;
    RenderQueue queue;
    // Both draws share one queue, so the final check covers the zero fill and the clear colour
    // together.
    image->Draw(queue);
    image->fillAmount = 1;
    image->color = Color::Clear();  // a touch surface
    image->Draw(queue);
    EXPECT_TRUE(queue.quads.empty());
}

}  // namespace
