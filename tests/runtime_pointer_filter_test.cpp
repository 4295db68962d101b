/*
 * Feeds one filter presses, moves and lifts under several pointer ids and checks which come
 * through. The first pointer to press holds the gesture, and other ids get an empty result until
 * it lifts or is cancelled. A cancel takes no id, since the filter remembers the pressed pointer
 * and its last point.
 */
#include <gtest/gtest.h>

#include "runtime/PointerFilter.h"

using namespace mj;
using K = PointerEvent::Kind;

TEST(PointerFilter, FirstFingerOwnsTheGestureUntilLifted) {
    PointerFilter f;
    EXPECT_TRUE(f.Filter(7, K::Down, {10, 10}));
    EXPECT_FALSE(f.Filter(8, K::Down, {50, 50})) << "a second finger is ignored";
    EXPECT_FALSE(f.Filter(PointerFilter::MOUSE, K::Down, {1, 1})) << "so is the mouse meanwhile";
    EXPECT_FALSE(f.Filter(8, K::Move, {60, 60}));
    auto move = f.Filter(7, K::Move, {12, 11});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->position, (Vec2{12, 11}));
    EXPECT_FALSE(f.Filter(8, K::Up, {60, 60})) << "lifting the other finger does not end the gesture";
    EXPECT_TRUE(f.IsPressed());
    EXPECT_TRUE(f.Filter(7, K::Up, {12, 11}));
    EXPECT_FALSE(f.Filter(8, K::Move, {60, 60}))
        << "a finger that was ignored stays ignored until it presses again";
    EXPECT_TRUE(f.Filter(8, K::Down, {60, 60}));
}

TEST(PointerFilter, CancelEndsTheGestureOnceAtTheLastPoint) {
    PointerFilter f;
    // With nothing pressed there is no gesture to end, so the result is empty.
    EXPECT_FALSE(f.Cancel());
    f.Filter(1, K::Down, {3, 4});
    f.Filter(1, K::Move, {5, 6});
    auto c = f.Cancel();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, K::Cancel);
    EXPECT_EQ(c->position, (Vec2{5, 6}));
    EXPECT_FALSE(f.Cancel());
    EXPECT_FALSE(f.Filter(1, K::Up, {5, 6})) << "the lift after a cancel is dropped";
}

// Every event of a gesture says whether a mouse or a finger makes it, the cancel too.
TEST(PointerFilter, EventsTellTheMouseFromAFinger) {
    PointerFilter f;
    // One filter serves both passes. The cancel that ends the finger's pass frees it; otherwise
    // the mouse's press would be dropped and the dereference would have no event to read.
    for (int64_t id : {int64_t(3), PointerFilter::MOUSE}) {
        bool mouse = id == PointerFilter::MOUSE;
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        EXPECT_EQ(f.Filter(id, K::Down, {1, 1})->mouse, mouse);
        EXPECT_EQ(f.Filter(id, K::Move, {2, 2})->mouse, mouse);
        EXPECT_EQ(f.Cancel()->mouse, mouse);
    }
}
