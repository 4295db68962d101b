/*
 * Checks recipe numbers at three moments: whole numbers as they are read, the voice count as
 * voices are added, and times, frequencies and levels in one pass over the finished recipe. That
 * pass sees only final values, so it has to run after repeats and sequences are expanded.
 */
#include "RecipeLimits.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace mj::sfx {

namespace {

void RequireWithin(double value, double low, double high, const std::string& what) {
    // Written as a negated in-range test so that NaN, which fails every comparison, is refused
    // too.
    if (!(value >= low && value <= high))
        throw std::invalid_argument(what + " must be from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not " + std::to_string(value));
}

void RequireTime(double seconds, const std::string& what) {
    RequireWithin(seconds, 0, MAX_SECONDS, what + " (seconds)");
}

// The index counts from 0 in the expanded list, so repeated copies and sequence notes shift it
// away from the position in the JSON.
void CheckVoice(const VoiceDesc& voice, size_t index) {
    std::string where = "voice " + std::to_string(index) + ": ";
    RequireTime(voice.start, where + "start");
    RequireTime(voice.duration, where + "duration");
    RequireTime(voice.envelope.attack, where + "attack");
    RequireTime(voice.envelope.decay, where + "decay");
    RequireTime(voice.envelope.release, where + "release");
    // Three times that each pass at 600 could still add up to 1800 seconds, and this sum is what
    // sizes a one-shot's buffer.
    RequireTime(voice.start + voice.duration + voice.envelope.release, where + "its end");
    RequireWithin(voice.envelope.sustain, 0, 1, where + "sustain");
    RequireWithin(voice.freq, 1e-3, MAX_FREQUENCY, where + "freq");
    RequireWithin(voice.gain, -MAX_GAIN, MAX_GAIN, where + "gain");
    RequireWithin(voice.drive, -MAX_GAIN, MAX_GAIN, where + "drive");
    RequireWithin(voice.pan, -1, 1, where + "pan");
    for (const FilterDesc& filter : voice.filters) {
        RequireWithin(filter.freq, 1e-3, MAX_FREQUENCY, where + "filter freq");
        // Unlike the filter's own frequency this may be 0, which stands for no glide.
        RequireWithin(filter.to, 0, MAX_FREQUENCY, where + "filter to");
    }
    for (const PartialDesc& partial : voice.partials) {
        RequireWithin(partial.ratio, 0, MAX_FREQUENCY, where + "partial ratio");
        RequireWithin(partial.gain, -MAX_GAIN, MAX_GAIN, where + "partial gain");
    }
}

}  // namespace

long long ReadInteger(const nlohmann::json& j, const char* key, long long fallback, long long low,
                      long long high) {
    auto it = j.find(key);
    // The fallback is returned without a range check, so callers must pass a valid one.
    if (it == j.end()) return fallback;
    std::string what = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) +
                       " to " + std::to_string(high);
    // A value written as 4.0 counts as floating point in the JSON library and is refused, even
    // though it is whole.
    if (!it->is_number_integer()) throw std::invalid_argument(what);
    if (it->is_number_unsigned() ? it->get<unsigned long long>() > static_cast<unsigned long long>(high)
                                 : it->get<long long>() < low || it->get<long long>() > high)
        throw std::invalid_argument(what);
    return it->get<long long>();
}

void AddVoice(std::vector<VoiceDesc>& voices, const VoiceDesc& voice) {
    // Tested before each addition, so a runaway repeat or sequence stops at the limit instead of
    // filling memory first.
    if (voices.size() >= MAX_VOICES)
        throw std::invalid_argument("a recipe may have at most " + std::to_string(MAX_VOICES) + " voices");
    voices.push_back(voice);
}

void CheckRecipe(const Recipe& recipe) {
    // Only a loop's length sizes a buffer; a one-shot's is worked out from its voices and echoes.
    if (recipe.loop) RequireWithin(recipe.length, 1e-3, MAX_SECONDS, "a loop's length (seconds)");
    for (size_t i = 0; i < recipe.voices.size(); ++i) CheckVoice(recipe.voices[i], i);
    for (const EchoDesc& echo : recipe.echoes) {
        RequireTime(echo.delay, "an echo's delay");
        RequireWithin(echo.feedback, -1, 1, "an echo's feedback");
        RequireWithin(echo.mix, -MAX_GAIN, MAX_GAIN, "an echo's mix");
    }
}

}  // namespace mj::sfx
