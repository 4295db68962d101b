/*
 * Checks the numeric shape of the curves that Evaluate computes, from general properties down to
 * single points. One table lists the curves for the checks they all share, and another groups the
 * in, out and in-out variants so that one can be worked out from the others. The last test goes
 * through a TweenManager instead, to see which curve a tween gets when none is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween/Ease.h"
#include "tween/TweenManager.h"

using namespace mj;

namespace {

constexpr Ease ALL_EASES[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// Three variants of one shape, kept together so the mirror test can derive out and inOut from in.
struct Family {
    Ease in, out, inOut;
};

// Back and Elastic are not in this table, so the mirror and join rules are not checked for them.
constexpr Family FAMILIES[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

}  // namespace

// The ends are compared exactly, so a formula that only comes close would fail, such as
// 2^(10(t-1)) for InExpo, which gives about 0.001 at 0.
TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
    for (Ease e : ALL_EASES) {
        SCOPED_TRACE(int(e));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2), 1.0f);
        for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_TRUE(std::isfinite(Evaluate(e, t)));
    }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InExpo at 0.5 is 2^-5 = 1/32, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 1 / 32.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InCirc, 0.6f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEase, OutMirrorsInAndInOutJoinsBothHalves) {
    for (const Family& f : FAMILIES) {
        SCOPED_TRACE(int(f.in));
        for (float t = 0.1f; t < 1; t += 0.1f) {
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5f);
            // InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125; at 0.75 it is 0.5 + OutQuad(0.5) / 2 =
            // 0.875.
            float half = t < 0.5f ? Evaluate(f.in, 2 * t) / 2 : 0.5f + Evaluate(f.out, 2 * t - 1) / 2;
            EXPECT_NEAR(Evaluate(f.inOut, t), half, 1e-4f);
        }
    }
}

TEST(TweenEase, BackAndElasticOvershoot) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InElastic, 0.9f), 0.0f);
}

TEST(TweenEase, OutQuadIsTheDefault) {
    TweenManager tweens;
    float x = 0;
    tweens.To<float>(
        nullptr, [&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f);
    // Halfway through the second OutQuad has covered 0.75 of the way, hence 7.5; Linear would give
    // 5.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}
