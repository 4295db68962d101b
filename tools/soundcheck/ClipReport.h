#pragma once

#include <string>
#include <vector>

#include "Loudness.h"

namespace mj::soundcheck {

// What the ear would notice about one clip or recording.
struct ClipReport {
    double peakDb = -200;      // dBFS of the largest sample
    double truePeakDb = -200;  // dBTP, between the samples too
    sfx::Loudness loudness;
    sfx::Loudness smallSpeaker;   // after a 300 Hz high-pass
    double leadingSilence = 0;    // seconds before the first sample over -60 dBFS
    double startStep = 0;         // the step from silence to the first sample (worst channel)
    double endStep = 0;           // the step from the last sample back to silence
    double seamRatio = 0;         // a loop's jump at its seam over the steps around it (worst channel)
    double worstJumpRatio = 0;    // the same measure at the worst place anywhere
    double worstJumpSeconds = 0;  // and where that is
    double fullScaleShare = 0;    // of the samples, those at full scale
};

ClipReport Examine(const std::vector<float>& samples, int channels, int rate);

// A one-shot starts and ends in silence, a loop joins its end to its start; a recording of the game
// may start and end anywhere.
enum class ClipKind { OneShot, Loop, Recording };

// Where a clip fails the ear: a click at a start, end or seam, samples at full scale, a clip's true
// peak over -1 dBTP. Empty when clean.
std::vector<std::string> Faults(const ClipReport& report, ClipKind kind);

constexpr double CLICK_STEP = 0.01;  // about -40 dBFS out of silence in one sample
constexpr double SEAM_RATIO = 2.0;   // a seam may step twice as far as its neighbours
constexpr float FULL_SCALE = 0.999f;

}  // namespace mj::soundcheck
