#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "SoundDesc.h"

namespace mj::sfx {

// Expands a step sequence (tempo, instruments, patterns of note names, tracks) into voices.
// Returns the length of its bars in seconds, or 0 when it gives no bar count.
double AppendSequence(const nlohmann::json& sequence, std::vector<VoiceDesc>& voices);

}  // namespace mj::sfx
