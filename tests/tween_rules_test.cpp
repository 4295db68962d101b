/*
 * Sets out what may happen to a tween when it is killed, completed or orphaned, above all from
 * inside a callback of the same update. Tweens run in the order they were made, and several tests
 * rely on this to have one tween act on a later one. The last tests cover ownership: a TweenScope
 * kills what it holds when it ends, and handles and scopes may outlive their manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tween/TweenManager.h"
#include "tween/TweenScope.h"
#include "tween_fixture.h"

using namespace mj;

namespace {

class TweenRules : public mj::testing::TweenFixture {
  protected:
    // The address of each float is also its tween's target, which is what Kill and IsTweening look
    // for.
    float x = 0, y = 0;
};

}  // namespace

TEST_F(TweenRules, KillIsImmediateAndIdempotent) {
    int updates = 0, completes = 0;
    TweenHandle h = FloatTo(x, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Step();
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&x));
    h.Kill();
    h.Complete();
    EXPECT_EQ(tweens.Kill(&x), 0);
    Step(8);
    // Frozen at the one quarter step taken before the kill: 10 * 0.25.
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenRules, TweenKilledByAnotherCompletionInTheSameUpdateNeverCompletes) {
    int bUpdates = 0, bCompletes = 0;
    // Declared ahead of its tween because the completion of x, which has to be made first,
    // captures it by reference.
    TweenHandle b;
    FloatTo(x, 1, 0.5f).OnComplete([&] { b.Kill(); });
    b = FloatTo(y, 1, 0.5f).OnUpdate([&] { ++bUpdates; }).OnComplete([&] { ++bCompletes; });
    Step(1);
    int updatesBefore = bUpdates;
    Step(1);  // both reach their end in this update; x comes first
    EXPECT_EQ(bCompletes, 0);
    EXPECT_EQ(bUpdates, updatesBefore);
    EXPECT_EQ(y, 0.5f);
    Step(4);
    EXPECT_EQ(bCompletes, 0);
}

// The kill inside the completion has to hit the older delayed tween but not the one made right
// after it. Had the older one survived, it would pull x towards 100.
TEST_F(TweenRules, CompletionMayKillItsTargetAndStartAFreshTweenOnIt) {
    FloatTo(x, 1, 0.5f).OnComplete([&] {
        tweens.Kill(&x);
        FloatTo(x, 5, 1);
    });
    FloatTo(x, 100, 10).SetDelay(0.5f);  // an older tween of the same target, killed by that completion
    Step(2);
    EXPECT_TRUE(tweens.IsTweening(&x));
    Step(4);
    EXPECT_EQ(x, 5.0f);
    EXPECT_FALSE(tweens.IsTweening(&x));
}

TEST_F(TweenRules, KillWithCompleteLetsTheCompletionStartANewTween) {
    FloatTo(x, 1, 1).OnComplete([&] { FloatTo(x, 3, 0.5f); });
    Step();
    // Completing puts x at 1 and runs the callback before Kill returns. The tween started there is
    // neither killed nor counted.
    EXPECT_EQ(tweens.Kill(&x, true), 1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(&x));
    Step(2);
    EXPECT_EQ(x, 3.0f);
}

TEST_F(TweenRules, TweensMadeDuringAnUpdateStartOnTheNextOne) {
    FloatTo(x, 1, 0.25f).OnComplete([&] { FloatTo(y, 1, 1); });
    tweens.Update(0.5f, 0.5f);  // x ends with 0.25 left over in this frame
    // The time left over is not passed on to the new tween; it gets its first quarter only with
    // the next update.
    EXPECT_EQ(y, 0.0f);
    Step();
    EXPECT_EQ(y, 0.25f);
}

TEST_F(TweenRules, KillFromOwnUpdateStopsAtOnce) {
    int completes = 0;
    TweenHandle h;
    h = FloatTo(x, 10, 1)
            .OnUpdate([&] {
                // The value is written before this callback runs, so x is 5 at the second step and
                // stays there.
                if (x >= 5) h.Kill();
            })
            .OnComplete([&] { ++completes; });
    Step(8);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenRules, KillAllFromACallbackStopsEveryoneInThatUpdate) {
    int yUpdates = 0;
    FloatTo(x, 1, 0.25f).OnComplete([&] { tweens.KillAll(); });
    FloatTo(y, 1, 1).OnUpdate([&] { ++yUpdates; });
    Step(3);
    // Made second, y would have had its turn after x in the first update, but the kill comes
    // before it.
    EXPECT_EQ(yUpdates, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenRules, KillByTargetLeavesOtherTargetsAlone) {
    TweenHandle a = FloatTo(x, 1, 1), b = FloatTo(y, 1, 1);
    TweenHandle call = tweens.DelayedCall(
        1, [] {}, true, &x);
    // Two, because a delayed call given a target is killed along with that target's tweens.
    EXPECT_EQ(tweens.Kill(&x), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_TRUE(tweens.IsTweening(&y));
}

TEST_F(TweenRules, HandlesStaySafeAfterRemovalAndAfterTheManagerDies) {
    auto own = std::make_unique<TweenManager>();
    float v = 0;
    TweenHandle h = own->To<float>(
        &v, [&] { return v; }, [&](float f) { v = f; }, 1.0f, 0.25f);
    own->Update(1, 1);
    own->Update(1, 1);  // finished and removed
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.Elapsed(), 0.0f);
    TweenHandle live = own->To<float>(
        &v, [&] { return v; }, [&](float f) { v = f; }, 2.0f, 1);
    own.reset();
    EXPECT_FALSE(live.IsActive());
    // Setters on a dead handle still return a handle, so a chain can go on; this line and the next
    // only have to return without crashing.
    live.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] {});
    live.Kill(true);
    EXPECT_EQ(TweenHandle{}.Duration(), 0.0f);
}

TEST_F(TweenRules, ScopeKillsItsTweensWithoutCompletingThem) {
    int completes = 0, calls = 0;
    float z = 0;
    TweenHandle outside = FloatTo(y, 1, 4);
    {
        TweenScope scope;
        FloatTo(x, 1, 1).OnComplete([&] { ++completes; }).SetScope(scope);
        scope.Add(tweens.DelayedCall(0.5f, [&] { ++calls; }));
        tweens.CreateSequence().Append(FloatTo(z, 2, 1)).SetScope(scope);
        Step();
        // The three ways into a scope: SetScope on a tween, Add with a handle, and SetScope on a
        // sequence, which counts as one.
        EXPECT_EQ(scope.ActiveCount(), 3u);
    }
    // Two more seconds would finish everything in the scope, but not the 4 second tween outside
    // it.
    Step(8);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(z, 0.5f);
    EXPECT_TRUE(outside.IsActive());
}

// A move hands over the tweens, so killing through the emptied scope must not reach them.
// Assignment first kills what the target scope held, here b, and then takes over a.
TEST_F(TweenRules, MovedScopeKeepsOwnershipAndAssignmentKillsTheOldContents) {
    TweenScope first;
    TweenHandle a = FloatTo(x, 1, 1).SetScope(first);
    TweenScope second(std::move(first));
    first.KillAll();
    EXPECT_TRUE(a.IsActive());

    TweenScope third;
    TweenHandle b = FloatTo(y, 1, 1).SetScope(third);
    third = std::move(second);
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(a.IsActive());
    third.KillAll();
    EXPECT_FALSE(a.IsActive());
}

TEST_F(TweenRules, ScopeOutlivingItsManagerIsSafe) {
    TweenScope scope;
    {
        TweenManager local;
        float v = 0;
        local
            .To<float>(
                &v, [&] { return v; }, [&](float f) { v = f; }, 1.0f, 1)
            .SetScope(scope);
    }
    // The manager is gone by now, so the scope holds only handles to tweens that no longer exist
    // and must count them as inactive.
    scope.KillAll();
    EXPECT_EQ(scope.ActiveCount(), 0u);
}
