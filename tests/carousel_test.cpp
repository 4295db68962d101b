/*
 * Tests a carousel in two layers: ScrollSnappingAnimation, which places, scales and orders the
 * items, and ScrollSnapping, which turns swipes and calls into steps and locks the input
 * meanwhile. The fixture puts its own TweenManager into the platform services and advances it by
 * hand, so a test can look at a step at its start, half way and after arrival. The layout is
 * tested first with one to six items, then the input side is put on top of a six-item layout. A
 * step takes one second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "carousel/ScrollSnapping.h"
#include "carousel/ScrollSnappingAnimation.h"
#include "content/ContentError.h"
#include "core/Node.h"
#include "core/Services.h"
#include "core/SpriteRenderer.h"
#include "param_name.h"
#include "tween/TweenManager.h"
#include "ui/PointerHandler.h"
#include "ui/RectTransform.h"

using namespace mj;

namespace {

constexpr float STEP = 1.0f / 30.0f;
// How far a side item stands from the middle: -SLOT on the left, SLOT on the right.
constexpr float SLOT = 100.0f / 3.0f;
// Scales of the middle item, a side item and an item out of view. The middle one has a z of 0,
// unlike the side items, and the checks compare z too.
const Vec3 FULL{1, 1, 0};
const Vec3 SIDE{0.5f, 0.5f, 0.5f};
const Vec3 HIDDEN{0, 0, 0};

// Items under a holder node, a carousel parent, and the platform's tweens stepped by hand.
class Carousel : public ::testing::Test {
  protected:
    Carousel() : _saved(Platform()) { Platform().tweens = &tweens; }
    // Without this the platform would keep a pointer to this fixture's tweens after they are gone.
    ~Carousel() override { Platform() = _saved; }

    // The nodes are made under holder, and SetElements moves them to parent, where ChildOrder
    // finds them. The list keeps plain pointers; the node tree owns the items.
    void Build(int count, int center) {
        for (int i = 0; i < count; ++i) {
            Node& item = holder.AddChild(std::to_string(i));
            item.AddComponent<SpriteRenderer>();
            items.push_back(&item);
        }
        animation = std::make_shared<ScrollSnappingAnimation>();
        animation->SetElements(items, parent, center);
    }
    void Step(float seconds) {
        // Rounds to whole frames: 0.5 s is 15 frames and Arrive runs 31, one more than the second
        // needs.
        for (int i = 0; i < int(seconds / STEP + 0.5f); ++i) tweens.Update(STEP, STEP);
    }
    // Past the end of a 1 s step, whatever the rounding of the frames.
    void Arrive() { Step(1.0f + STEP); }

    Vec3 Scale(int i) const { return items[size_t(i)]->LocalScale(); }
    float X(int i) const { return items[size_t(i)]->LocalPosition().x; }
    std::vector<std::string> ChildOrder() const {
        std::vector<std::string> names;
        for (auto& child : parent.Children()) names.push_back(child->name);
        return names;
    }
    void ExpectScale(int i, Vec3 expected, const char* when) const {
        Vec3 s = Scale(i);
        EXPECT_NEAR(s.x, expected.x, 1e-4f) << "item " << i << " " << when;
        EXPECT_NEAR(s.y, expected.y, 1e-4f) << "item " << i << " " << when;
        EXPECT_NEAR(s.z, expected.z, 1e-4f) << "item " << i << " " << when;
    }

    TweenManager tweens;
    Node root{"Root"};
    // Both references point to nodes owned by root, so root has to be declared before them.
    Node& holder = root.AddChild("Items");
    Node& parent = root.AddChild("Carousel");
    std::vector<Node*> items;
    std::shared_ptr<ScrollSnappingAnimation> animation;

  private:
    Services _saved;
};

// What one step from start should lead to; start is also the old middle item, which becomes a side
// item.
struct SixItemStep {
    const char* name;
    int start;
    bool forward;
    int current, left, right;
    int leaving;   // the old side item that leaves the view
    int revealed;  // the hidden item that comes out as a new side item
    std::vector<std::string> order;
};

void PrintTo(const SixItemStep& c, std::ostream* os) {
    *os << c.name;
}

class SixItems : public Carousel, public ::testing::WithParamInterface<SixItemStep> {};

// The items change at different moments. The one leaving vanishes at once, the new middle item
// grows on the way, and the old middle item and the revealed one take their side size on arrival.
TEST_P(SixItems, OneStepMovesEverySlotAndOrdersTheChildren) {
    const SixItemStep& c = GetParam();
    Build(6, c.start);
    c.forward ? animation->NextElement() : animation->PreviousElement();

    EXPECT_EQ(animation->GetCurrentIndex(), c.current);
    EXPECT_EQ(animation->LeftElement(), c.left);
    EXPECT_EQ(animation->RightElement(), c.right);
    EXPECT_EQ(ChildOrder(), c.order);
    ExpectScale(c.leaving, HIDDEN, "at once");
    ExpectScale(c.start, FULL, "at once");
    ExpectScale(c.revealed, HIDDEN, "at once");

    Step(0.5f);
    ExpectScale(c.start, FULL, "half way: side items do not shrink on the way");
    ExpectScale(c.revealed, HIDDEN, "half way");
    EXPECT_GT(Scale(c.current).x, SIDE.x) << "the new middle item grows on the way";

    Arrive();
    ExpectScale(c.current, FULL, "on arrival");
    ExpectScale(c.left, SIDE, "on arrival");
    ExpectScale(c.right, SIDE, "on arrival");
    ExpectScale(c.leaving, HIDDEN, "on arrival");
    EXPECT_NEAR(X(c.current), 0, 1e-4f);
    EXPECT_NEAR(X(c.left), -SLOT, 1e-4f);
    EXPECT_NEAR(X(c.right), SLOT, 1e-4f);
    // A hidden item waits in the middle, not at the side it left.
    EXPECT_NEAR(X(c.leaving), 0, 1e-4f);
}

// Both cases wrap round the ends. Forward from 5 makes 0 the middle with 5 and 1 beside it; 4 was
// on the left and leaves, and 1 comes out. Backward from 0 is the mirror image, with 1 leaving and
// 4 coming out.
INSTANTIATE_TEST_SUITE_P(
    Carousel, SixItems,
    ::testing::Values(
        SixItemStep{"ForwardFromTheLast", 5, true, 0, 5, 1, 4, 1, {"4", "3", "2", "5", "1", "0"}},
        SixItemStep{"BackwardFromTheFirst", 0, false, 5, 4, 0, 1, 4, {"1", "3", "2", "4", "0", "5"}}),
    mj::testing::PrintedName());

TEST_F(Carousel, StartsWithTheCurrentItemLastAndHiddenItemsFirst) {
    Build(6, 2);
    // Around 2 the neighbours are 1 and 3. The hidden items 5, 4 and 0 come first, then left,
    // right and the middle item last.
    EXPECT_EQ(ChildOrder(), (std::vector<std::string>{"5", "4", "0", "1", "3", "2"}));
    ExpectScale(2, FULL, "in the middle");
    ExpectScale(1, SIDE, "on the left");
    ExpectScale(3, SIDE, "on the right");
    for (int hidden : {0, 4, 5}) {
        ExpectScale(hidden, HIDDEN, "waiting");
        EXPECT_FLOAT_EQ(X(hidden), 0);
    }
    EXPECT_FLOAT_EQ(X(1), -SLOT);
    EXPECT_FLOAT_EQ(X(3), SLOT);
}

TEST_F(Carousel, OneItemStaysInTheMiddle) {
    Build(1, 0);
    ExpectScale(0, FULL, "alone");
    animation->NextElement();
    animation->PreviousElement();
    Arrive();
    EXPECT_EQ(animation->GetCurrentIndex(), 0);
    ExpectScale(0, FULL, "after steps");
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0) << "nothing moves";
}

// With two items the left and the right neighbour are the same one, so it can stand on one side
// only. It starts on the left, but after a step in either direction the old middle item is on the
// right.
TEST_F(Carousel, TwoItemsAlwaysSendTheOldMiddleItemRight) {
    Build(2, 0);
    EXPECT_FLOAT_EQ(X(1), -SLOT) << "the other item starts on the left";
    // Covers a step forward from 0, then back from 1 and back from 0.
    for (bool forward : {true, false, false}) {
        int old = animation->GetCurrentIndex();
        forward ? animation->NextElement() : animation->PreviousElement();
        Arrive();
        EXPECT_NEAR(X(old), SLOT, 1e-4f);
        ExpectScale(old, SIDE, "on the right");
        EXPECT_NEAR(X(1 - old), 0, 1e-4f);
        ExpectScale(1 - old, FULL, "in the middle");
    }
}

// From 0 the neighbours are 2 on the left and 1 on the right. After a step forward 2 belongs on
// the right, so it is both the leaving and the revealed item and has to cross the middle at zero
// scale.
TEST_F(Carousel, ThreeItemsSendTheLeavingItemToTheOtherSideUnseen) {
    Build(3, 0);
    animation->NextElement();
    EXPECT_EQ(animation->RightElement(), 2);
    Step(0.5f);
    ExpectScale(2, HIDDEN, "on its way across");
    Arrive();
    EXPECT_NEAR(X(2), SLOT, 1e-4f);
    ExpectScale(2, SIDE, "on arrival");
    EXPECT_NEAR(X(0), -SLOT, 1e-4f);
}

TEST_F(Carousel, SetElementsMakesHiddenItemsOpaqueAgain) {
    Build(4, 0);
    animation->HideElements();
    Step(0.5f);
    EXPECT_GT(items[0]->GetComponent<SpriteRenderer>()->color.a, 0);
    Arrive();
    for (Node* item : items) EXPECT_FLOAT_EQ(item->GetComponent<SpriteRenderer>()->color.a, 0);

    animation->HideElements();
    Step(0.2f);
    // Called 0.2 s into a fade that takes a second. If that fade went on, it would pull the items
    // back to transparent during Arrive.
    animation->SetElements(items, parent, 3);
    Arrive();
    for (Node* item : items) EXPECT_FLOAT_EQ(item->GetComponent<SpriteRenderer>()->color.a, 1);
    EXPECT_EQ(animation->GetCurrentIndex(), 3);
    ExpectScale(3, FULL, "restarted in the middle");
}

TEST_F(Carousel, AnEmptyListIsAContentError) {
    ScrollSnappingAnimation empty;
    EXPECT_THROW(empty.SetElements({}, parent, 0), ContentError);
}

TEST_F(Carousel, AGoneLayoutLeavesItsItemsAlone) {
    Build(6, 0);
    animation->NextElement();
    Step(0.5f);
    // Destroying the layout must end its running tweens. The scale is read after that and has to
    // stay the same for another second.
    animation.reset();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Vec3 half = Scale(1);
    Arrive();
    EXPECT_EQ(Scale(1), half) << "no arrival step ran for a destroyed layout";
}

// The input side over an input node, stepping a six-item layout.
class Snapping : public Carousel {
  protected:
    Snapping() {
        input.AddComponent<RectTransform>();
        pointer = &input.AddComponent<PointerHandler>();
        Build(6, 0);
        snapping = std::make_unique<ScrollSnapping>(input);
        snapping->SetAnimation(animation);
        changes = snapping->OnChangeElement.Subscribe([this](int i) { changed.push_back(i); });
        selects = snapping->OnSelect.Subscribe([this](int i) { selected.push_back(i); });
        // Leaves the input shown and unlocked, the state the tests below start from.
        snapping->CanScroll(true);
    }
    // The finger also moves 500 units in y, more than the threshold of 300, which shows that the
    // vertical distance does not count.
    void Swipe(float fromX, float toX) {
        pointer->onPointerDown.Invoke({fromX, 400});
        pointer->onPointerUp.Invoke({toX, 900});
    }

    Node& input = root.AddChild("ScrollInput");
    PointerHandler* pointer = nullptr;
    std::unique_ptr<ScrollSnapping> snapping;
    std::vector<int> changed, selected;
    Subscription changes, selects;
};

struct SwipeCase {
    const char* name;
    float distance;  // pointer-up x minus pointer-down x
    std::vector<int> changes;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class Swipes : public Snapping, public ::testing::WithParamInterface<SwipeCase> {};

// The distance must be more than 300, so exactly 300 does nothing. From item 0, 301 to the left
// goes on to 1 and 301 to the right goes back round to 5. A step locks the input, so it stays
// unlocked just where nothing changed.
TEST_P(Swipes, OnlyLongerThanThresholdStepsAgainstTheFinger) {
    Swipe(1000, 1000 + GetParam().distance);
    EXPECT_EQ(changed, GetParam().changes);
    EXPECT_EQ(snapping->IsUnlocked(), GetParam().changes.empty());
}

INSTANTIATE_TEST_SUITE_P(Carousel, Swipes,
                         ::testing::Values(SwipeCase{"LeftByThreshold", -300, {}},
                                           SwipeCase{"RightByThreshold", 300, {}},
                                           SwipeCase{"LeftPastThreshold", -301, {1}},
                                           SwipeCase{"RightPastThreshold", 301, {5}}),
                         mj::testing::PrintedName());

// The swipe of 500 would be long enough for a step. First the lock stops it; once the lock has run
// out, the absent layout does.
TEST_F(Snapping, ASwipeWhileLockedOrWithoutALayoutIsIgnored) {
    snapping->NextElement();
    Step(0.5f);
    Swipe(1000, 500);
    EXPECT_EQ(changed, (std::vector<int>{1}));
    Arrive();
    snapping->SetAnimation({});
    Swipe(1000, 500);
    snapping->NextElement();
    EXPECT_EQ(changed, (std::vector<int>{1}));
}

// Presses during the lock are not saved up for later: after it ends, one more press leads to 2.
// The two waits make 31 frames, just past the second.
TEST_F(Snapping, APressDuringTheOneSecondLockIsDropped) {
    snapping->NextElement();
    Step(0.5f);
    snapping->NextElement();
    snapping->PreviousElement();
    snapping->SelectElement();
    EXPECT_EQ(changed, (std::vector<int>{1}));
    EXPECT_TRUE(selected.empty());
    Step(0.5f + STEP);
    snapping->NextElement();
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));
    EXPECT_EQ(animation->GetCurrentIndex(), 2);
}

// A selection locks the input without a time limit, unlike a step, so three seconds change
// nothing. CanScroll(true) is what opens it again.
TEST_F(Snapping, SelectFiresOnceAndLocksUntilUnlocked) {
    snapping->NextElement();
    Arrive();
    snapping->SelectElement();
    snapping->SelectElement();
    EXPECT_EQ(selected, (std::vector<int>{1}));
    Step(3);
    snapping->NextElement();
    EXPECT_EQ(changed, (std::vector<int>{1})) << "no timer unlocks a confirmation";
    snapping->CanScroll(true);
    snapping->PreviousElement();
    EXPECT_EQ(changed, (std::vector<int>{1, 0}));
}

// The lock and the visibility of the input are separate: hiding does not stop the timer, and the
// timer running out does not show the input.
TEST_F(Snapping, TheStepLockRunsOutEvenWhenHidden) {
    snapping->NextElement();
    snapping->CanScroll(false);
    EXPECT_FALSE(snapping->CanSrolling());
    Arrive();
    EXPECT_TRUE(snapping->IsUnlocked());
    EXPECT_FALSE(snapping->CanSrolling()) << "the input node stays hidden";
}

// The layout is dropped as well, so a count of zero covers the step's tweens and the lock timer
// together. The last wait runs past the moment at which the timer would have fired.
TEST_F(Snapping, ItsTimerDiesWithIt) {
    snapping->NextElement();
    animation.reset();
    snapping.reset();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Arrive();
}

}  // namespace
