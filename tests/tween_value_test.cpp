/*
 * Checks single tweens: when they read their start, how they reach their end, and how delays,
 * loops, speed, time scale, pausing and forced completion change that. FloatTo makes a linear
 * tween on x, and Step feeds the manager frames of a chosen length, so expected values are plain
 * fractions of the distance. Looping is also run over a table of cases, once in small frames and
 * once in a single long frame, and both must agree on the end value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_name.h"
#include "tween/TweenManager.h"
#include "tween_loop_name.h"

using namespace mj;

namespace {

class TweenValue : public ::testing::Test {
  protected:
    // The address of x serves as the target, while reading and writing go through the two lambdas.
    // Linear easing keeps the values easy to work out, such as 2.5 after a quarter of the way to
    // 10; a test can replace it with a later SetEase.
    TweenHandle FloatTo(float end, float duration) {
        return tweens
            .To<float>(
                &x, [this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Passes dt as both the scaled and the unscaled delta. Tests that need the two to differ call
    // Update directly.
    void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }

    TweenManager tweens;
    float x = 0;
};

}  // namespace

TEST_F(TweenValue, ReachesItsExactEndAndCompletesOnce) {
    int completes = 0;
    TweenHandle h = FloatTo(10, 1).OnComplete([&] { ++completes; });
    Step(15, 1 / 30.f);
    EXPECT_NEAR(x, 5, 1e-4f);
    EXPECT_TRUE(h.IsActive());
    // One frame more than the 15 needed, because 30 additions of 1/30 may round to just under a
    // second.
    Step(16, 1 / 30.f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
    Step(5, 1 / 30.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenValue, DelayCountsAsPlayingButNotAsElapsed) {
    TweenHandle h = FloatTo(10, 1).SetDelay(0.5f);
    Step(1, 0.25f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.Elapsed(), 0.0f);
    // One second has passed in total, of which the 0.5 s delay is left out of Elapsed.
    Step(3, 0.25f);
    EXPECT_EQ(h.Elapsed(), 0.5f);
}

TEST_F(TweenValue, ReadsItsStartWhenTheDelayEnds) {
    FloatTo(10, 1).SetDelay(0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(x, 0.0f);
    x = 4;           // something else moved it during the delay
    Step(2, 0.25f);  // 0.25 past the delay
    EXPECT_FLOAT_EQ(x, 4 + 6 * 0.25f);
}

TEST_F(TweenValue, WorksForEveryValueKind) {
    Vec2 v2{};
    Vec3 v3{};
    // Black has alpha 1 and the end colour alpha 0, so halfway the alpha must be 0.5 like the
    // other channels that move.
    Color c = Color::Black();
    tweens
        .To<Vec2>(
            nullptr, [&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, 4}, 1)
        .SetEase(Ease::Linear);
    tweens
        .To<Vec3>(
            nullptr, [&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{2, 4, 6}, 1)
        .SetEase(Ease::Linear);
    tweens
        .To<Color>(
            nullptr, [&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    Step(1, 0.5f);
    EXPECT_EQ(v2, (Vec2{1, 2}));
    EXPECT_EQ(v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(TweenValue, RelativeEndIsAnOffsetFromTheStart) {
    x = 2;
    FloatTo(5, 1).SetRelative();
    Step(4, 0.25f);
    EXPECT_EQ(x, 7.0f);
}

// One looping setup, with end as the value of x after its last loop: a yoyo to 10 ends at 0 after
// two loops and at 10 after three, and three incremental loops end at 30.
struct LoopCase {
    LoopType type;
    int count;
    float end;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LoopCase.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << mj::testing::LoopName(c.type) << c.count;
}

class TweenLoops : public TweenValue, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FinishOnTheExactValueOfTheirLastLoop) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    FloatTo(10, 1).SetLoops(c.count, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    // Ten frames of 0.1 s make a loop; the three extra absorb rounding and would also expose a
    // second completion.
    Step(c.count * 10 + 3, 0.1f);
    EXPECT_EQ(x, c.end);
    EXPECT_EQ(steps, c.count);
    EXPECT_EQ(completes, 1);
}

TEST_P(TweenLoops, OneLongFrameRunsEveryLoopEndInOrder) {
    const LoopCase& c = GetParam();
    std::vector<std::string> events;
    // The step text is built from x inside the callback, so each loop's end value must be written
    // before its callback runs. The int cast truncates, so a value just below 10 would show up as
    // 9.
    FloatTo(10, 0.1f)
        .SetLoops(c.count, c.type)
        .OnStepComplete([&] { events.push_back("step " + std::to_string(int(x))); })
        .OnComplete([&] { events.push_back("done"); });
    Step(1, 0.1f * float(c.count) + 5);

    std::vector<std::string> expected;
    for (int i = 0; i < c.count; ++i) {
        // Three yoyo loops give 10, 0, 10, three incremental loops give 10, 20, 30, and restart
        // gives 10 each time.
        int atEnd = c.type == LoopType::Yoyo          ? (i % 2 ? 0 : 10)
                    : c.type == LoopType::Incremental ? 10 * (i + 1)
                                                      : 10;
        expected.push_back("step " + std::to_string(atEnd));
    }
    expected.push_back("done");
    EXPECT_EQ(events, expected);
    EXPECT_EQ(x, c.end);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 1, 10},
                                           LoopCase{LoopType::Restart, 3, 10}, LoopCase{LoopType::Yoyo, 2, 0},
                                           LoopCase{LoopType::Yoyo, 3, 10},
                                           LoopCase{LoopType::Incremental, 3, 30}),
                         mj::testing::PrintedName());

TEST_F(TweenValue, YoyoComesBackAlongTheSameCurve) {
    FloatTo(10, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(1, 0.25f);
    // InQuad gives 0.625 here. Easing the way back afresh from 10 would give 4.375 at the matching
    // point instead.
    float out = x;
    Step(6, 0.25f);  // 0.25 before the end of the way back
    EXPECT_FLOAT_EQ(x, out);
}

TEST_F(TweenValue, EndlessYoyoDoesNotDriftOverTenThousandLoops) {
    TweenHandle h = FloatTo(10, 1).SetLoops(-1, LoopType::Yoyo);
    const float dt = 1 / 30.f;
    // Near 10,000 a float moves in steps of about 0.001, so a plain running float total would
    // round every added 1/30 and drift. The even number of finished loops means the tween is
    // heading out again.
    Step(300000, dt);  // 10,000 seconds
    EXPECT_NEAR(h.Elapsed(), 10000, 0.05f);
    EXPECT_NEAR(float(h.CompletedLoops()) + h.Elapsed(false), 10000, 0.05f);
    Step(15, dt);  // half a loop on: out again
    EXPECT_NEAR(x, 5, 0.1f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(std::isinf(h.Duration()));
}

TEST_F(TweenValue, SpeedBasedTurnsDistanceIntoDuration) {
    x = 2;
    TweenHandle h = FloatTo(12, 5).SetSpeedBased();  // 10 units at 5 per second
    Step(1, 0.5f);
    // Read after an update, since the distance depends on the start value, which is read from x
    // when the tween begins.
    EXPECT_FLOAT_EQ(h.Duration(), 2);
    EXPECT_FLOAT_EQ(x, 4.5f);
    Step(3, 0.5f);
    EXPECT_EQ(x, 12.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenValue, SpeedBasedWithNoDistanceCompletesOnTheNextUpdate) {
    x = 3;
    bool done = false;
    FloatTo(3, 5).SetSpeedBased().OnComplete([&] { done = true; });
    // With no distance there is no duration, but completion still waits for an update instead of
    // firing while the tween is being set up.
    EXPECT_FALSE(done);
    Step(1, 1 / 30.f);
    EXPECT_TRUE(done);
}

TEST_F(TweenValue, ZeroDurationFinishesOnItsFirstUpdate) {
    int steps = 0;
    // All four loops end within one update, and an even yoyo count leaves x back at 0.
    FloatTo(10, 0).SetLoops(4, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    EXPECT_EQ(x, 0.0f);
    Step(1, 1 / 30.f);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenValue, TimeScaleAppliesUnlessIgnored) {
    float y = 0;
    FloatTo(10, 1);
    tweens
        .To<float>(
            &y, [&] { return y; }, [&](float v) { y = v; }, 10.0f, 1)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    tweens.Update(0, 0.5f);  // game paused: scaled delta is zero
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 5.0f);
}

TEST_F(TweenValue, DelayedCallsIgnoreTheTimeScaleByDefault) {
    int real = 0, scaled = 0;
    tweens.DelayedCall(1, [&] { ++real; });
    // Passing false makes the call follow the scaled delta, so it stays at zero through the first
    // five updates and fires during the next five.
    tweens.DelayedCall(
        1, [&] { ++scaled; }, false);
    for (int i = 0; i < 5; ++i) tweens.Update(0, 0.25f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    for (int i = 0; i < 5; ++i) tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenValue, DelayedCallWithLoopsRepeats) {
    int calls = 0;
    TweenHandle h = tweens.DelayedCall(0.5f, [&] { ++calls; }).SetLoops(-1);
    // 2.5 s at one call every 0.5 s gives five.
    Step(10, 0.25f);
    EXPECT_EQ(calls, 5);
    h.Kill();
    Step(10, 0.25f);
    EXPECT_EQ(calls, 5);
}

TEST_F(TweenValue, PausedTweensHoldTheirValue) {
    TweenHandle h = FloatTo(10, 1);
    Step(1, 0.25f);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    Step(4, 0.25f);
    EXPECT_EQ(x, 2.5f);
    h.Play();
    Step(1, 0.25f);
    EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenValue, CompleteJumpsToTheEndAndCallsOnComplete) {
    struct Case {
        bool viaKill;
        int loops;
        LoopType type;
        float end;
    };
    for (Case c : {Case{false, 1, LoopType::Restart, 10}, Case{true, 1, LoopType::Restart, 10},
                   Case{false, 2, LoopType::Yoyo, 0}, Case{true, 3, LoopType::Incremental, 30}}) {
        // Each case starts from x, so the end value of the previous one must be cleared.
        x = 0;
        int completes = 0;
        TweenHandle h = FloatTo(10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        Step(1, 0.25f);
        // Kill(true) must act like Complete, jumping to the value of the last loop rather than the
        // current one: 0 for two yoyo loops, 30 for three incremental ones.
        c.viaKill ? h.Kill(true) : h.Complete();
        EXPECT_EQ(x, c.end);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenValue, CompleteBeforeTheStartStillUsesTheCurrentValue) {
    x = 4;
    // No update has run and the delay is still pending, so Complete itself has to read the start:
    // 4 + 6 = 10.
    FloatTo(6, 1).SetDelay(2).SetRelative().Complete();
    EXPECT_EQ(x, 10.0f);
}
