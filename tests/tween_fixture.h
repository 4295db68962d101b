#pragma once

#include <gtest/gtest.h>

#include "tween/TweenManager.h"

namespace mj::testing {

// A manager of its own, stepped by hand, and a float tween with a linear ease.
class TweenFixture : public ::testing::Test {
  protected:
    TweenHandle FloatTo(float& value, float end, float duration) {
        return tweens
            .To<float>(
                &value, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }

    TweenManager tweens;
};

}  // namespace mj::testing
