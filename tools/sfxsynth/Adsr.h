#pragma once

namespace mj::sfx {

// Attack-decay-sustain-release amplitude envelope; times in seconds, sustain as a level 0..1.
class Adsr {
  public:
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 1.0;
    double release = 0.05;

    // Level at time t after the note started, for a note held for gateSeconds.
    double Level(double t, double gateSeconds) const;

  private:
    double HeldLevel(double t) const;
};

}  // namespace mj::sfx
