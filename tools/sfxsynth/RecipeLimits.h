#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundDesc.h"

namespace mj::sfx {

// Bounds far past any sound of the game's: beyond them a recipe is a typing slip, and rendering it
// would take gigabytes or never end.
constexpr double MAX_SECONDS = 600;
constexpr double MAX_FREQUENCY = 100000;
constexpr double MAX_GAIN = 1000;
constexpr size_t MAX_VOICES = 20000;
constexpr long long MAX_REPEATS = 1000;
constexpr long long MAX_BARS = 256;
constexpr long long MAX_BEAT_DIVISION = 16;  // beats a bar, steps a beat
constexpr double MAX_TEMPO = 1000;           // beats a minute

// An integer field from low to high, or fallback when absent; a number that is no integer there
// (1.5, 1e10) throws std::invalid_argument naming the field.
long long ReadInteger(const nlohmann::json& j, const char* key, long long fallback, long long low,
                      long long high);

// Adds a voice; throws std::invalid_argument once a recipe has MAX_VOICES.
void AddVoice(std::vector<VoiceDesc>& voices, const VoiceDesc& voice);

// Throws std::invalid_argument naming the first time, frequency or level out of its bounds.
void CheckRecipe(const Recipe& recipe);

}  // namespace mj::sfx
