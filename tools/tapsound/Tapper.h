#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace mj {

// Touches the screen as a child would, from a thread of its own so each touch lands at any moment
// of the game's frame: a finger down and up at one point, again and again, through SDL's event
// queue. Keeps the performance counter of each finger down as it was pushed.
class Tapper {
  public:
    Tapper(float x, float y, int taps, unsigned seed);  // x, y: 0..1 of the window, y down
    ~Tapper();
    Tapper(const Tapper&) = delete;
    Tapper& operator=(const Tapper&) = delete;

    bool Done() const { return _done.load(); }
    // Once Done.
    const std::vector<uint64_t>& Presses() const { return _presses; }

  private:
    void Run(float x, float y, int taps, unsigned seed);

    std::vector<uint64_t> _presses;
    std::atomic<bool> _done{false};
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace mj
