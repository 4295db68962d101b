/*
 * Plays a seeded run of taps on its own thread and notes when each one began. Run alone writes the
 * list of presses, without a lock, so readers must wait until Done is true. Destroying the object
 * stops the run and joins the thread.
 */
#include "Tapper.h"

#include <SDL.h>

#include <chrono>
#include <random>

namespace mj {

namespace {
constexpr double SHORTEST_GAP = 1.2;  // seconds: the click and the piece's way back have ended
constexpr double LONGEST_GAP = 1.6;
constexpr auto HOLD = std::chrono::milliseconds(60);

void Finger(uint32_t type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}
}  // namespace

// _thread is the last member declared, so the list and both flags exist before Run can touch them.
Tapper::Tapper(float x, float y, int taps, unsigned seed) : _thread([=, this] { Run(x, y, taps, seed); }) {}

Tapper::~Tapper() {
    // Run looks at this only between taps, so the join may wait out a gap, a hold and the final
    // rest.
    _stop = true;
    _thread.join();
}

void Tapper::Run(float x, float y, int taps, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> gap(SHORTEST_GAP, LONGEST_GAP);
    for (int i = 0; i < taps && !_stop; ++i) {
        std::this_thread::sleep_for(std::chrono::duration<double>(gap(random)));
        // Read before the push, so the time the push takes counts towards the latency.
        _presses.push_back(SDL_GetPerformanceCounter());
        Finger(SDL_FINGERDOWN, x, y);
        std::this_thread::sleep_for(HOLD);
        Finger(SDL_FINGERUP, x, y);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(LONGEST_GAP));
    _done = true;
}

}  // namespace mj
