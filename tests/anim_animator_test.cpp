/*
 * Drives an Animator by hand with Update and checks what comes out: the names sent through
 * onEvent, the pose written to nodes, and the normalized time. One fixture records events from
 * four small clips. The other poses a child node, so values can be compared before, during and
 * after a clip. Both build their clips in code, so they bypass the JSON reader. The last tests
 * need no fixture: they check how playback speed is made up and what a single track returns at a
 * given time.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"

using namespace mj;

namespace {

AnimTrack Track(std::string path, AnimProperty property, int components, std::vector<AnimKey> keys) {
    return AnimTrack{std::move(path), property, components, std::move(keys)};
}

// The clip comes back non-const and shared, so a test can still set fields such as speed on it
// before handing it to AddState.
std::shared_ptr<AnimClip> Clip(float length, bool loop, std::vector<AnimEvent> events = {},
                               std::vector<AnimTrack> tracks = {}) {
    auto clip = std::make_shared<AnimClip>();
    clip->length = length;
    clip->loop = loop;
    clip->events = std::move(events);
    clip->tracks = std::move(tracks);
    return clip;
}

// With the default step, 30 frames make about one second. The sum of 1/30 steps is rounded, so
// tests that must land exactly on a key or a wrap pass a step such as 0.125 instead.
void Step(Animator& animator, int frames, float step = 1 / 30.f) {
    for (int i = 0; i < frames; ++i) animator.Update(step);
}

class AnimatorEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        // The four clips cover the places an event can sit: inside a loop, on both ends of a
        // one-shot, on the wrap point of a loop, and nowhere.
        animator.AddState("Loop", Clip(1, true, {{0.25f, "A"}, {0.75f, "B"}}));
        animator.AddState("Once", Clip(1, false, {{0, "Start"}, {1, "End"}}));
        animator.AddState("Pulse", Clip(0.5f, true, {{0, "Tick"}}));
        animator.AddState("Quiet", Clip(1, true));
        subscription = animator.onEvent.Subscribe([this](const std::string& name) { fired.push_back(name); });
    }

    using Names = std::vector<std::string>;
    // Declaration order matters here: the node must exist before the reference below is bound to
    // its component. Members are destroyed in reverse, so the subscription goes before the list
    // its handler fills and before the node.
    Node node{"Hand"};
    Animator& animator = node.AddComponent<Animator>();
    Names fired;
    Subscription subscription;
};

TEST_F(AnimatorEvents, FireOncePerCrossingWhileLooping) {
    animator.Play("Loop");
    Step(animator, 60);
    EXPECT_EQ(fired, (Names{"A", "B", "A", "B"}));
}

TEST_F(AnimatorEvents, LongFrameFiresEveryCrossingInOrder) {
    animator.Play("Loop");
    // 2.6 s crosses A at 0.25, 1.25 and 2.25 and B at 0.75 and 1.75. The next B would be at 2.75,
    // so the frame ends on an A, 0.6 into the third loop.
    animator.Update(2.6f);
    EXPECT_EQ(fired, (Names{"A", "B", "A", "B", "A"}));
    EXPECT_NEAR(animator.NormalizedTime(), 0.6f, 1e-4f);
}

// A clip made in code is not checked like scene data: a tiny loop or a huge step must still end
// the update, firing each event at most once a loop for a bounded number of loops.
TEST_F(AnimatorEvents, TinyLoopOrHugeStepEndsTheUpdate) {
    struct Case {
        const char* what;
        float length, step;
    };
    // The first two cases ask for about 3.3e8 and 1e9 loops in one update. In the last two,
    // subtracting one length at a time would not bring the time down at all.
    for (const Case& c : {Case{"tiny length", 1e-10f, 1 / 30.f}, Case{"huge step", 1, 1e9f},
                          Case{"step past float precision", 1, 3e38f},
                          Case{"endless step", 1, std::numeric_limits<float>::infinity()}}) {
        SCOPED_TRACE(c.what);
        Node other{"Other"};
        Animator& spinning = other.AddComponent<Animator>();
        spinning.AddState("Spin", Clip(c.length, true, {{0, "Tick"}}));
        int ticks = 0;
        Subscription counting = spinning.onEvent.Subscribe([&](const std::string&) { ++ticks; });
        spinning.Play("Spin");
        spinning.Update(c.step);
        // The second update starts from whatever time the first one left, so a broken leftover
        // time would show up here.
        spinning.Update(c.step);
        // One update may tick for the pass it begins in and once for each permitted wrap, hence
        // MAX_WRAPS + 1, doubled for two updates. A NaN time would fail both comparisons that
        // follow.
        EXPECT_LE(ticks, 2 * (Animator::MAX_WRAPS + 1));
        EXPECT_GE(spinning.NormalizedTime(), 0.f);
        EXPECT_LT(spinning.NormalizedTime(), 1.f);
    }
}

TEST_F(AnimatorEvents, EventAtTimeZeroFiresAtStartAndOnEveryWrap) {
    animator.Play("Pulse");
    // 0.125 is exact in binary, so eight steps add up to exactly 1 s. The ticks fall at 0, 0.5 and
    // 1.0, the last one on the final frame.
    Step(animator, 8, 0.125f);  // two full loops, ending exactly on the wrap
    EXPECT_EQ(fired, (Names{"Tick", "Tick", "Tick"}));
}

TEST_F(AnimatorEvents, OneShotFiresStartAndEndOnceThenStops) {
    animator.Play("Once");
    // About 2 s on a 1 s clip: the time must stop at the end, and End, which sits exactly there,
    // must not fire again in the frames that follow.
    Step(animator, 60);
    EXPECT_EQ(fired, (Names{"Start", "End"}));
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);
}

TEST_F(AnimatorEvents, SwitchingStateMidClipDropsTheOldClipsEvents) {
    animator.Play("Loop");
    Step(animator, 15);  // 0.5 s: A has passed, B has not
    animator.Play("Quiet");
    // Long enough for B at 0.75 to fire if anything of the old clip were still running.
    Step(animator, 60);
    EXPECT_EQ(fired, (Names{"A"}));
    EXPECT_EQ(animator.CurrentState(), "Quiet");
}

TEST_F(AnimatorEvents, HandlerSwitchingStateStopsTheRestOfThatFrame) {
    // This handler calls Play while Update is still sending events, so Update has to notice that
    // the state changed under it. The fixture's own handler still records A.
    auto swap = animator.onEvent.Subscribe([this](const std::string& name) {
        if (name == "A") animator.Play("Once");
    });
    animator.Play("Loop");
    animator.Update(0.9f);  // crosses A and B, but A switches away first
    EXPECT_EQ(fired, (Names{"A"}));
    // Start belongs to the new clip's time zero, yet it waits for this update: what was left of
    // the 0.9 s frame is not spent on the new state.
    animator.Update(0.1f);
    EXPECT_EQ(fired, (Names{"A", "Start"}));
}

TEST_F(AnimatorEvents, PlayingAgainRestartsFromZero) {
    animator.Play("Once");
    Step(animator, 60);
    animator.Play("Once");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0);
    Step(animator, 60);
    EXPECT_EQ(fired, (Names{"Start", "End", "Start", "End"}));
}

TEST_F(AnimatorEvents, UnknownStateIsRefusedAndChangesNothing) {
    animator.Play("Loop");
    Step(animator, 3);
    float before = animator.NormalizedTime();
    EXPECT_FALSE(animator.Play("Nope"));
    EXPECT_EQ(animator.CurrentState(), "Loop");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), before);
}

TEST_F(AnimatorEvents, DefaultStateStartsOnFirstUpdate) {
    // Setting the field starts nothing by itself. The state is entered by the first update, which
    // also fires the event at time zero.
    animator.defaultState = "Once";
    EXPECT_EQ(animator.CurrentState(), "");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Once");
    EXPECT_EQ(fired, (Names{"Start"}));
}

// A hand with a finger: Idle (default) scales the finger, Click moves, turns, tints and hides it.
class AnimatorPose : public ::testing::Test {
  protected:
    void SetUp() override {
        // Position, rotation and colour differ from what Click's tracks hold at time 0, so a
        // restored pose can't be mistaken for the clip's first frame. The z position and the x and
        // y rotation have no track and must survive as they are.
        finger.SetLocalPosition({1, 2, 3});
        finger.SetLocalRotation({5, 6, 10});
        sprite.color = {1, 0.5f, 0.5f, 1};
        animator.AddState("Idle",
                          Clip(1, true, {}, {Track("Finger", AnimProperty::Scale, 2, {{0, {2, 2}}})}));
        animator.AddState(
            "Click", Clip(1, false, {},
                          {Track("Finger", AnimProperty::Position, 2, {{0, {0, 0}}, {1, {4, -4}}}),
                           Track("Finger", AnimProperty::Rotation, 1, {{0, {0}}, {1, {90}}}),
                           Track("Finger", AnimProperty::Color, 4, {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 0}}}),
                           Track("Finger", AnimProperty::Active, 1, {{0, {1}}, {0.5f, {0}}})}));
        animator.defaultState = "Idle";
    }

    Node hand{"Hand"};
    Node& finger = hand.AddChild("Finger");
    SpriteRenderer& sprite = finger.AddComponent<SpriteRenderer>();
    Animator& animator = hand.AddComponent<Animator>();
};

TEST_F(AnimatorPose, InterpolatesEveryPropertyKindAndKeepsUnanimatedAxes) {
    animator.Play("Click");
    // A quarter of the way: x is 4 * 0.25 = 1, the angle 90 * 0.25 = 22.5 and the colour 1 - 0.25
    // = 0.75. Active still holds its first key, since the next one is at 0.5.
    animator.Update(0.25f);
    EXPECT_EQ(finger.LocalPosition(), (Vec3{1, -1, 3}));
    EXPECT_EQ(finger.LocalRotation(), (Vec3{5, 6, 22.5f}));
    EXPECT_EQ(sprite.color, (Color{0.75f, 0.75f, 0.75f, 0.75f}));
    EXPECT_TRUE(finger.ActiveSelf());
    animator.Update(0.25f);
    EXPECT_FALSE(finger.ActiveSelf());
    animator.Update(5);
    EXPECT_EQ(finger.LocalPosition(), (Vec3{4, -4, 3}));
}

TEST_F(AnimatorPose, ResetRestoresThePoseFromBeforeAnyAnimationThenPosesTheDefault) {
    animator.Play("Click");
    animator.Update(0.75f);
    animator.Reset();
    EXPECT_EQ(finger.LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(finger.LocalRotation(), (Vec3{5, 6, 10}));
    EXPECT_EQ(sprite.color, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(finger.ActiveSelf());
    // Scale has a two-component track, so z keeps its 1. No Update runs between Reset and this
    // check.
    EXPECT_EQ(finger.LocalScale(), (Vec3{2, 2, 1}));  // Idle at time 0, applied at once
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0);
}

TEST_F(AnimatorPose, ResetWithoutDefaultLeavesTheInitialPoseAndStops) {
    animator.defaultState.clear();
    animator.Update(0.1f);
    // Idle is replaced at once by Click, so Reset has to answer for a state that is no longer
    // current: the scale must read 1 and Click's position must be undone.
    animator.Play("Idle");
    animator.Play("Click");
    animator.Update(0.4f);
    animator.Reset();
    EXPECT_EQ(finger.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(finger.LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(AnimatorPose, DisabledAnimatorNeitherAdvancesNorApplies) {
    animator.enabled = false;
    // A disabled animator does not even enter its default state, so the current state stays empty
    // until the call after it is enabled.
    UpdateAnimators(hand, 0.5f);
    EXPECT_EQ(finger.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(animator.CurrentState(), "");
    animator.enabled = true;
    UpdateAnimators(hand, 0.5f);
    EXPECT_EQ(finger.LocalScale(), (Vec3{2, 2, 1}));
}

TEST_F(AnimatorPose, UpdateAnimatorsSkipsInactiveNodes) {
    Node root;
    Node& parent = root.AddChild("Parent");
    Node& child = parent.AddChild("Child");
    auto& inner = child.AddComponent<Animator>();
    inner.AddState("Once", Clip(1, false));
    inner.Play("Once");
    // The animator's own node stays active here; only its parent is switched off. Time spent
    // inactive is not made up later, so the second call ends at 0.5 and not at 1.
    parent.SetActive(false);
    UpdateAnimators(root, 0.5f);
    EXPECT_FLOAT_EQ(inner.NormalizedTime(), 0);
    parent.SetActive(true);
    UpdateAnimators(root, 0.5f);
    EXPECT_FLOAT_EQ(inner.NormalizedTime(), 0.5f);
}

TEST_F(AnimatorPose, MissingTargetsAreSkippedAndBoundOnceTheyAppear) {
    // The first track has no target and the second gets one only later. Neither may keep the third
    // from moving the finger.
    animator.AddState("Wave", Clip(1, false, {},
                                   {Track("Nope/Finger", AnimProperty::Position, 2, {{0, {9, 9}}}),
                                    Track("Late", AnimProperty::Position, 2, {{0, {0, 0}}, {1, {1, 0}}}),
                                    Track("Finger", AnimProperty::Position, 2, {{0, {0, 0}}, {1, {0, 1}}})}));
    animator.Play("Wave");
    animator.Update(0.5f);
    EXPECT_EQ(finger.LocalPosition(), (Vec3{0, 0.5f, 3}));
    // The node appears while the state is already playing, so looking up targets just once at Play
    // would miss it. At 0.75 s its x is 0.75.
    Node& late = hand.AddChild("Late");
    animator.Update(0.25f);
    EXPECT_EQ(late.LocalPosition(), (Vec3{0.75f, 0, 0}));
}

TEST_F(AnimatorPose, CloneAnimatesItsOwnCopyAndKeepsTheOriginalsInitialPose) {
    animator.Play("Click");
    animator.Update(0.25f);  // the original is bound and posed
    // Only the position is put back by hand; the rotation stays at the animated 22.5 when the node
    // is cloned.
    hand.Find("Finger")->SetLocalPosition({1, 2, 3});
    std::unique_ptr<Node> copy = hand.Clone();
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    copied->Play("Click");
    copied->Update(1);
    EXPECT_EQ(copy->Find("Finger")->LocalPosition(), (Vec3{4, -4, 3}));
    EXPECT_EQ(finger.LocalPosition(), (Vec3{1, 2, 3}));
    copied->Reset();
    // 10 is the angle from before the original was animated. Had the clone taken its initial pose
    // from the nodes as copied, this would read 22.5.
    EXPECT_EQ(copy->Find("Finger")->LocalRotation(), (Vec3{5, 6, 10}));
}

TEST(AnimatorSpeed, FollowsTheNamedParameter) {
    Node node;
    auto& animator = node.AddComponent<Animator>();
    // The empty path targets the animator's own node. x runs from 0 to 1 over a 1 s clip, so the
    // position reads directly as clip time.
    auto clip = Clip(1, false, {}, {Track("", AnimProperty::Position, 2, {{0, {0, 0}}, {1, {1, 0}}})});
    clip->speedParameter = "speedMultiplier";
    clip->speed = 0.5f;
    animator.AddState("Move", clip);
    animator.Play("Move");

    animator.Update(0.5f);  // no parameter yet: the clip speed alone
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 0.25f);
    animator.SetFloat("speedMultiplier", 4);
    // The parameter multiplies the clip speed: 0.25 * 0.5 * 4 = 0.5, added to the 0.25 already
    // played. At zero the clip holds its place but still counts as playing.
    animator.Update(0.25f);
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 0.75f);
    animator.SetFloat("speedMultiplier", 0);
    animator.Update(1);
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 0.75f);
    EXPECT_TRUE(animator.IsPlaying());
}

TEST(AnimTrackSample, HoldsEndsAndInterpolatesBetweenKeys) {
    // The first key is at 0.5, so time 0 tests holding before it, and 9 tests holding after the
    // last. 0.75 lies halfway between the first two keys, giving (1, -1).
    AnimTrack track = Track("", AnimProperty::Position, 2, {{0.5f, {0, 0}}, {1, {2, -2}}, {2, {2, 2}}});
    struct Case {
        float time, x, y;
    };
    for (Case c : {Case{0, 0, 0}, Case{0.5f, 0, 0}, Case{0.75f, 1, -1}, Case{1, 2, -2}, Case{1.5f, 2, 0},
                   Case{2, 2, 2}, Case{9, 2, 2}}) {
        auto v = track.Sample(c.time);
        EXPECT_FLOAT_EQ(v[0], c.x) << "at " << c.time;
        EXPECT_FLOAT_EQ(v[1], c.y) << "at " << c.time;
    }
}

TEST(AnimTrackSample, ActiveStepsInsteadOfBlending) {
    AnimTrack track = Track("", AnimProperty::Active, 1, {{0, {1}}, {0.5f, {0}}, {1, {1}}});
    EXPECT_EQ(track.Sample(0.49f)[0], 1);
    EXPECT_EQ(track.Sample(0.5f)[0], 0);
    EXPECT_EQ(track.Sample(0.99f)[0], 0);
    EXPECT_EQ(track.Sample(1)[0], 1);
}

}  // namespace
