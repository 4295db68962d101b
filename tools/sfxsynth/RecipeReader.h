#pragma once

#include <nlohmann/json.hpp>

#include "SoundDesc.h"

namespace mj::sfx {

// Reads one recipe; throws std::exception with a message naming the bad field.
Recipe ReadRecipe(const nlohmann::json& json);

// Reads the voice fields present in json on top of base (used for sequencer instruments too).
VoiceDesc ReadVoice(const nlohmann::json& json, VoiceDesc base);

// A frequency given as Hz or as a note name.
double ReadFrequency(const nlohmann::json& value);

// A voice plus its "repeat" block expanded into copies.
void AppendVoice(const nlohmann::json& json, std::vector<VoiceDesc>& voices);

}  // namespace mj::sfx
