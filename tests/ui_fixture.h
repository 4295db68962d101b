#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Services.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace mj::test_support {

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

// A scene with one canvas (reference height 1536) on a 2048x1536 screen that Platform() knows
// for as long as this lives.
class UiWorld {
  public:
    UiWorld() : _saved(Platform()) {
        Platform().screen = &screen;
        Platform().scene = &scene;
        screen.Resize(2048, 1536);
        canvasNode = &scene.Root().AddChild("Canvas");
        canvasNode->AddComponent<Canvas>().referenceHeight = 1536;
    }
    ~UiWorld() { Platform() = _saved; }
    UiWorld(const UiWorld&) = delete;
    UiWorld& operator=(const UiWorld&) = delete;

    // A child placed at one anchor point of its parent with a fixed size.
    Node& AddRect(Node& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
        Node& node = parent.AddChild(name);
        node.AddComponent<RectTransform>().Set(anchor, position, size, pivot);
        return node;
    }
    // A white raycast target with its lower-left corner at position (canvas units).
    Node& AddImage(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
        Node& node = AddRect(parent, name, {0, 0}, {0, 0}, position, size);
        node.AddComponent<Image>();
        return node;
    }

    Scene scene;
    Screen screen;
    Node* canvasNode = nullptr;

  private:
    Services _saved;
};

class UiTest : public ::testing::Test, public UiWorld {};

}  // namespace mj::test_support
