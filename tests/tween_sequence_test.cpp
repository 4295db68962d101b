/*
 * Checks how a sequence lays tweens, callbacks and rests on one time line and plays them through
 * loops, kills, early completion and nesting. Many tests take their time line from Build, advance
 * it with Step, then compare x, y and the order of the strings that Log callbacks left in events.
 * Step without a second argument advances 0.25 s a frame, so four frames make one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween/TweenManager.h"
#include "tween_fixture.h"

using namespace mj;

namespace {

class TweenSequence : public mj::testing::TweenFixture {
  protected:
    // The returned callback holds its own copy of text but reaches events through this, so the
    // entry is recorded when the callback fires, not when it is built.
    std::function<void()> Log(std::string text) {
        return [this, text] { events.push_back(text); };
    }
    // x: 0 -> 1 -> 3, y: 0 -> 1 alongside the first, a callback after them, then a rest.
    SequenceHandle Build() {
        SequenceHandle s = tweens.CreateSequence();
        // Resulting times: x to 1 over 0-1 s, y to 1 over 0-0.5 s, x to 3 over 1-2 s, the callback
        // at 2 s, and the rest up to 2.5 s.
        s.Append(FloatTo(x, 1, 1))
            .Join(FloatTo(y, 1, 0.5f))
            .Append(FloatTo(x, 3, 1))
            .AppendCallback(Log("callback"))
            .AppendInterval(0.5f);
        return s;
    }

    float x = 0, y = 0;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(TweenSequence, LaysOutAppendJoinAndIntervals) {
    SequenceHandle s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    // The three nested tweens are not counted beside their sequence.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Step(2);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.0f);
    Step(4);  // the second x tween started from where the first ended
    EXPECT_EQ(x, 2.0f);
    Step(4);
    EXPECT_EQ(x, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, InsertAndPrependPlaceByTime) {
    float z = 0;
    SequenceHandle s = tweens.CreateSequence();
    // Insert does not move the point where Append places: x starts at 0 although z already fills
    // 1-2 s. The prepended rest then shifts both, giving x 0.5-1 s, z 1.5-2.5 s and a total of 2.5
    // s.
    s.Insert(1, FloatTo(z, 1, 1)).Append(FloatTo(x, 1, 0.5f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(4);  // 1.0: x has played half, z waits for 1.5
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(z, 0.0f);
    Step(4);
    EXPECT_EQ(z, 0.5f);
}

TEST_F(TweenSequence, CallbacksAndCompletionFireInTimeOrder) {
    SequenceHandle s = Build();
    s.InsertCallback(0.5f, Log("half"));
    TweenHandle first = FloatTo(y, 5, 0.25f).OnComplete(Log("nested done"));
    // Runs from 0.75 to 1 s, so its completion falls between "half" at 0.5 s and the built
    // callback at 2 s.
    s.Insert(0.75f, first);
    s.OnComplete(Log("sequence done"));
    Step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "nested done", "callback", "sequence done"}));
}

TEST_F(TweenSequence, RestartLoopsReplayFromTheCapturedStarts) {
    SequenceHandle s = Build();
    s.SetLoops(2);
    Step(12);  // 3 s: half a second into the second loop
    // Without the captured start of 0, the first x tween would replay from 3, where the first loop
    // left it.
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(events.size(), 1u);
    Step(10);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, YoyoPlaysBackToTheStartValues) {
    int steps = 0;
    SequenceHandle s = Build();
    s.SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Step(14);  // 3.5 s: back at 1.5 on the time line
    EXPECT_EQ(x, 2.0f);
    Step(10);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, OneLongFrameRunsEveryLoop) {
    int steps = 0, completes = 0;
    SequenceHandle s = Build();
    s.SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // A single 100 s frame covers all three 2.5 s loops, and the callback must still fire once in
    // each.
    Step(1, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "callback", "callback"}));
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x, 3.0f);
}

TEST_F(TweenSequence, KillingTheSequenceKillsItsChildren) {
    int childCompletes = 0;
    TweenHandle child = FloatTo(x, 1, 1).OnComplete([&] { ++childCompletes; });
    SequenceHandle s = tweens.CreateSequence();
    s.Append(child);
    child.Kill();  // a nested tween belongs to its sequence
    EXPECT_TRUE(child.IsActive());
    Step(2);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    Step(4);
    EXPECT_EQ(x, 0.5f);
    // Being killed with the sequence is not completion, so the child's OnComplete stays silent.
    EXPECT_EQ(childCompletes, 0);
}

TEST_F(TweenSequence, KilledFromItsOwnCallbackStopsBeforeTheNextPart) {
    SequenceHandle s = tweens.CreateSequence();
    // All three callbacks sit at time 0 and run in the order they were appended. The lambda holds
    // s by reference, so s has to outlive the update that fires it.
    s.AppendCallback(Log("first")).AppendCallback([&] { s.Kill(); }).AppendCallback(Log("second"));
    s.Append(FloatTo(x, 1, 1)).OnComplete(Log("done"));
    Step(8);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenSequence, KillByTargetStopsOnlyThatNestedTween) {
    SequenceHandle s = Build();
    Step(1);
    EXPECT_TRUE(tweens.IsTweening(&y));
    // The return value is 0 because the nested y tween is not counted, yet it does stop: y stays
    // at 0.5 while x plays on to 1.
    EXPECT_EQ(tweens.Kill(&y), 0);
    EXPECT_FALSE(tweens.IsTweening(&y));
    Step(3);
    EXPECT_EQ(y, 0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenSequence, SequenceTargetKillsTheWholeSequence) {
    int owner = 0;
    SequenceHandle s = tweens.CreateSequence(&owner);
    s.Append(FloatTo(x, 1, 1));
    EXPECT_EQ(tweens.Kill(&owner), 1);
    EXPECT_FALSE(s.IsActive());
    Step(4);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(TweenSequence, CompleteRunsTheRestAtOnce) {
    SequenceHandle s = Build();
    Step(1);
    // Completing plays the remaining time line rather than dropping it, so the callback at 2 s
    // still fires.
    s.Complete();
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
}

TEST_F(TweenSequence, SequencesNest) {
    SequenceHandle inner = tweens.CreateSequence();
    inner.Append(FloatTo(y, 1, 1)).AppendCallback(Log("inner"));
    SequenceHandle outer = tweens.CreateSequence();
    // The inner sequence fills 1-2 s, so both callbacks fall at 2 s and the inner one must come
    // first.
    outer.Append(FloatTo(x, 1, 1)).Append(inner).AppendCallback(Log("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 2);
    Step(6);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.5f);
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
}
