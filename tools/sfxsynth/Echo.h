#pragma once

#include <vector>

#include "SoundDesc.h"

namespace mj::sfx {

// Feedback echo in place. Around a loop the repeats that run past the end land at its start,
// so the loop is settled first; otherwise the samples must already have room for the tail.
void ApplyEcho(std::vector<float>& samples, const EchoDesc& echo, double sampleRate, bool aroundLoop);

// How long the repeats of this echo stay audible.
double EchoTailSeconds(const EchoDesc& echo);

}  // namespace mj::sfx
