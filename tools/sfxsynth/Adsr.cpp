/*
 * Computes the envelope's level from the time alone, keeping no state between calls.
 */
#include "Adsr.h"

#include <algorithm>

namespace mj::sfx {

double Adsr::HeldLevel(double t) const {
    if (t < attack) return t / attack;
    double sinceDecay = t - attack;
    if (sinceDecay < decay) return 1.0 + (sustain - 1.0) * (sinceDecay / decay);
    return sustain;
}

double Adsr::Level(double t, double gateSeconds) const {
    if (t < 0) return 0;
    if (t < gateSeconds) return HeldLevel(t);
    double sinceRelease = t - gateSeconds;
    if (release <= 0 || sinceRelease >= release) return 0;
    // Falls from the level reached at the gate: let go halfway through the attack, it starts at
    // 0.5.
    return HeldLevel(gateSeconds) * (1.0 - sinceRelease / release);
}

}  // namespace mj::sfx
