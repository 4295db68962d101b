#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/SpriteRenderer.h"
#include "game_fixture.h"
#include "shell/HandHelper.h"

using namespace mj;

namespace {

constexpr float ON_THE_POINT = 0.01f;  // world units
const Vec3 START{1, 2, 0};
const Vec3 END{-3, -1, 0};

// What one frame of the hint shows.
struct Look {
    Vec3 hand;  // where the helper put the hand
    Vec3 tip;   // the sprite's pivot is the fingertip, so the tip is where the finger node is
    float fingerScale;
    float rippleAlpha;
};

class HintHandLook : public mj::testing::GameFixture {
  protected:
    void SetUp() override {
        Start();
        Step(2.5f);
    }
    HandHelper& Hand() { return *Manager().handHelper; }
    // The frames of one hint, until the hand goes away (a few seconds at most).
    std::vector<Look> Play() {
        std::vector<Look> looks;
        for (int i = 0; i < 150 && Hand().isBusy; ++i) {
            engine->Frame(STEP);
            if (!Active("Hand")) continue;
            const Node& finger = Find("Hand/Finger");
            looks.push_back({Find("Hand").Position(), finger.Position(), finger.LocalScale().x,
                             Find("Hand/Ripple").GetComponent<SpriteRenderer>()->color.a});
        }
        return looks;
    }
};

}  // namespace

// A child reads the hand at a glance: large, lying beside the target with its fingertip on it.
TEST_F(HintHandLook, IsLargeAndLiesDownRightOfItsFingertip) {
    const SpriteRenderer& finger = *Find("Hand/Finger").GetComponent<SpriteRenderer>();
    ASSERT_NE(finger.sprite, nullptr);
    EXPECT_GE(finger.sprite->height, 1.6f);
    EXPECT_LE(finger.sprite->height, 2.0f);
    Vec2 pivot = finger.sprite->pivot;
    EXPECT_LT(pivot.x, 0.25f) << "the tip is at the left of the picture";
    EXPECT_GT(pivot.y, 0.75f) << "and at its top";
}

// The press puts the fingertip on the point and rings it there.
TEST_F(HintHandLook, PressesItsFingertipOntoThePointAndRingsIt) {
    Hand().ClickHelp(START);
    std::vector<Look> looks = Play();
    ASSERT_FALSE(looks.empty());
    auto deepest = std::min_element(looks.begin(), looks.end(), [](const Look& a, const Look& b) {
        return a.fingerScale < b.fingerScale;
    });
    EXPECT_LT(deepest->fingerScale, 1) << "the press shows";
    EXPECT_LT(Distance(deepest->tip, START), ON_THE_POINT) << "at the deepest press";
    EXPECT_TRUE(std::any_of(looks.begin(), looks.end(), [](const Look& l) {
        return l.rippleAlpha > 0.5f && Distance(l.tip, START) < ON_THE_POINT;
    })) << "a ring shows around the tip while it is on the point";
    EXPECT_EQ(looks.front().rippleAlpha, 0) << "no ring before the press";
}

// A press and a glide: the fingertip stays on the hand's point all the way to the end.
TEST_F(HintHandLook, GlidesWithItsFingertipOnThePath) {
    Hand().MoveHelp(START, END);
    std::vector<Look> looks = Play();
    auto gliding = std::find_if(looks.begin(), looks.end(), [](const Look& l) { return l.hand != START; });
    ASSERT_NE(gliding, looks.end()) << "the hand glides";
    for (auto it = gliding; it != looks.end(); ++it)
        ASSERT_LT(Distance(it->tip, it->hand), ON_THE_POINT) << "frame " << (it - looks.begin());
    EXPECT_LT(Distance(looks.back().tip, END), 0.15f) << "the tip arrives at the end point";
}
