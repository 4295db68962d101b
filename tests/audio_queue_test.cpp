#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "audio/SpscQueue.h"

using mj::SpscQueue;

TEST(AudioQueue, KeepsOrderRefusesWhenFullAndWrapsAround) {
    SpscQueue<int, 4> q;
    int v = 0;
    EXPECT_FALSE(q.Pop(v)) << "empty";
    for (int round = 0; round < 3; ++round) {  // the indices run past the ring's end
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.Push(round * 10 + i));
        EXPECT_FALSE(q.Push(99)) << "a full queue refuses and keeps what it has";
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(q.Pop(v));
            EXPECT_EQ(v, round * 10 + i);
        }
        EXPECT_FALSE(q.Pop(v));
    }
}

// Under ThreadSanitizer this is the check that the two sides share nothing but the indices.
TEST(AudioQueue, HandsEveryValueAcrossThreadsInOrder) {
    constexpr uint64_t COUNT = 200000;
    SpscQueue<uint64_t, 64> q;
    std::thread producer([&q] {
        for (uint64_t i = 1; i <= COUNT;)
            if (q.Push(i)) ++i;
    });
    uint64_t expected = 1, v = 0;
    bool inOrder = true;
    while (expected <= COUNT)
        if (q.Pop(v)) inOrder = inOrder && v == expected++;
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(q.Pop(v));
}
