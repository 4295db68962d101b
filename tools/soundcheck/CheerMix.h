#pragma once

#include <memory>
#include <vector>

#include "audio/AudioClip.h"

namespace mj::soundcheck {

// The school's cheer: several sources start the same success clip in the same frame while the
// music plays, mixed by the game's own mixer a frame at a time.
struct CheerMix {
    std::shared_ptr<const AudioClip> jingle;
    std::shared_ptr<const AudioClip> music;
    int voices = 9;
    float musicVolume = 0.55f;  // the music channel's volume in the game
    float masterVolume = 1;     // a low one gives a clean reference of the same mix
    double cheerAt = 0.5;       // seconds of music before the cheer
    double seconds = 2.5;
};

// Interleaved stereo at the mixer's rate.
std::vector<float> Render(const CheerMix& mix);

}  // namespace mj::soundcheck
