#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace mj {

// A fixed ring that hands values from one thread to one other without a lock: only the producer
// moves the tail and only the consumer moves the head. Neither side allocates or waits; a full
// queue refuses the value and the producer decides what to do with it.
template <typename T, size_t CAPACITY>
class SpscQueue {
    static_assert(CAPACITY >= 2 && (CAPACITY & (CAPACITY - 1)) == 0, "the capacity is a power of two");

  public:
    // Producer side.
    bool Push(const T& value) {
        size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == CAPACITY) return false;
        _items[tail & (CAPACITY - 1)] = value;
        _tail.store(tail + 1, std::memory_order_release);  // publishes the value written above
        return true;
    }

    // Consumer side.
    bool Pop(T& value) {
        size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return false;
        value = _items[head & (CAPACITY - 1)];
        _head.store(head + 1, std::memory_order_release);  // hands the slot back to the producer
        return true;
    }

    static constexpr size_t Capacity() { return CAPACITY; }

  private:
    // Apart, so the two sides do not fight over one cache line.
    alignas(64) std::atomic<size_t> _head{0};
    alignas(64) std::atomic<size_t> _tail{0};
    std::array<T, CAPACITY> _items{};
};

}  // namespace mj
