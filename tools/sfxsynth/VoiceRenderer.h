#pragma once

#include <cstddef>
#include <vector>

#include "SoundDesc.h"

namespace mj::sfx {

// Mono samples of one voice from its start. A whole-loop voice comes out exactly loopFrames long
// and periodic: its rates are rounded to whole cycles per loop and its filters run around the loop.
std::vector<float> RenderVoice(const VoiceDesc& voice, double sampleRate, size_t loopFrames);

}  // namespace mj::sfx
