/*
 * Builds a recipe by laying the JSON fields that are present over default values, so an absent
 * optional key keeps what was there. Listed voices come first, each multiplied by its repeat
 * block, then the sequence's notes join the same list, and the limits are checked once everything
 * is expanded. A missing required key or a wrong type surfaces as an exception from the JSON
 * library.
 */
#include "RecipeReader.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "Notes.h"
#include "RecipeLimits.h"
#include "Sequencer.h"

namespace mj::sfx {

using nlohmann::json;

namespace {

FilterType ReadFilterType(const std::string& name) {
    if (name == "lowpass") return FilterType::LowPass;
    if (name == "highpass") return FilterType::HighPass;
    if (name == "bandpass") return FilterType::BandPass;
    throw std::invalid_argument("unknown filter: " + name);
}

FilterDesc ReadFilter(const json& j) {
    FilterDesc filter;
    filter.type = ReadFilterType(j.at("type").get<std::string>());
    filter.freq = j.at("freq").get<double>();
    filter.to = j.value("to", 0.0);
    filter.q = j.value("q", filter.q);
    return filter;
}

void ReadEnvelope(const json& j, Adsr& env) {
    env.attack = j.value("attack", env.attack);
    env.decay = j.value("decay", env.decay);
    env.sustain = j.value("sustain", env.sustain);
    env.release = j.value("release", env.release);
}

// A slide becomes a two-point curve: no offset until the delay is over, then a straight line to
// the target. From 440 to 880 Hz that is 12 * log2(2) = 12 semitones.
void ReadPitch(const json& j, VoiceDesc& voice) {
    if (j.contains("slideTo")) {
        double to = ReadFrequency(j["slideTo"]);
        double time = j.value("slideTime", voice.duration);
        voice.pitch = PitchCurve();
        voice.pitch.Add(j.value("slideDelay", 0.0), 0);
        voice.pitch.Add(j.value("slideDelay", 0.0) + time, 12.0 * std::log2(to / voice.freq));
    }
    // An explicit curve replaces the slide when both are given.
    if (j.contains("pitch")) {
        voice.pitch = PitchCurve();
        for (const json& point : j["pitch"]) voice.pitch.Add(point.at(0), point.at(1));
    }
}

void ReadModulation(const json& j, VoiceDesc& voice) {
    if (j.contains("vibrato")) {
        voice.vibratoRate = j["vibrato"].at("rate");
        voice.vibratoDepth = j["vibrato"].at("depth");
    }
    if (j.contains("tremolo")) {
        voice.tremoloRate = j["tremolo"].at("rate");
        voice.tremoloDepth = j["tremolo"].at("depth");
    }
}

// Filters are added behind those the voice already has, always low-pass, high-pass, then the list,
// whatever the order of the keys in the JSON.
void ReadFilters(const json& j, VoiceDesc& voice) {
    if (j.contains("lowpass")) voice.filters.push_back({FilterType::LowPass, j["lowpass"].get<double>()});
    if (j.contains("highpass")) voice.filters.push_back({FilterType::HighPass, j["highpass"].get<double>()});
    if (j.contains("filters")) {
        for (const json& filter : j["filters"]) voice.filters.push_back(ReadFilter(filter));
    }
}

void ReadPartials(const json& j, VoiceDesc& voice) {
    if (!j.contains("partials")) return;
    // Partials replace the ones already there, whereas filters add to them.
    voice.partials.clear();
    for (const json& p : j["partials"]) {
        voice.partials.push_back({p.at("ratio").get<double>(), p.value("gain", 1.0), p.value("decay", 0.0)});
    }
}

void ReadTiming(const json& j, VoiceDesc& voice) {
    voice.start = j.value("start", voice.start);
    if (j.contains("duration")) {
        // The word "loop" leaves the duration at its earlier value; any other string makes the
        // number conversion throw.
        if (j["duration"] == "loop")
            voice.wholeLoop = true;
        else
            voice.duration = j["duration"].get<double>();
    }
}

}  // namespace

double ReadFrequency(const json& value) {
    if (value.is_string()) return NoteFrequency(value.get<std::string>());
    return value.get<double>();
}

VoiceDesc ReadVoice(const json& j, VoiceDesc voice) {
    if (j.contains("wave")) voice.wave = ParseWaveform(j["wave"].get<std::string>());
    voice.seed = uint32_t(ReadInteger(j, "seed", voice.seed, 0, UINT32_MAX));
    // Timing and frequency must be read before the pitch: a slide lasts voice.duration unless told
    // otherwise, and its interval is measured from voice.freq.
    ReadTiming(j, voice);
    if (j.contains("freq")) voice.freq = ReadFrequency(j["freq"]);
    ReadEnvelope(j, voice.envelope);
    ReadPitch(j, voice);
    ReadModulation(j, voice);
    ReadFilters(j, voice);
    ReadPartials(j, voice);
    voice.drive = j.value("drive", voice.drive);
    voice.gain = j.value("gain", voice.gain);
    voice.pan = j.value("pan", voice.pan);
    return voice;
}

// The voice is read once and its copies are made by changing that one step by step, so the first
// copy is exactly as written and a count of 0 adds none.
void AppendVoice(const json& j, std::vector<VoiceDesc>& voices) {
    VoiceDesc voice = ReadVoice(j, VoiceDesc());
    if (!j.contains("repeat")) {
        AddVoice(voices, voice);
        return;
    }
    const json& repeat = j["repeat"];
    if (!repeat.contains("count")) throw std::invalid_argument("\"repeat\" needs a \"count\"");
    auto count = int(ReadInteger(repeat, "count", 0, 0, MAX_REPEATS));
    double every = repeat.at("every");
    // Semitones become a factor: 12 gives 2, so three copies of a 440 Hz voice play at 440, 880
    // and 1760 Hz.
    double ratio = std::pow(2.0, repeat.value("semitones", 0.0) / 12.0);
    double gainStep = repeat.value("gain", 1.0);
    for (int i = 0; i < count; ++i) {
        AddVoice(voices, voice);
        voice.start += every;
        voice.freq *= ratio;
        // The gain step compounds as well: 0.5 gives 1, 0.5 and 0.25 of the original gain.
        voice.gain *= gainStep;
        // The seed is where the noise oscillator's sequence starts, so each copy gets a different
        // one.
        voice.seed += 7;
    }
}

Recipe ReadRecipe(const json& j) {
    Recipe recipe;
    recipe.loop = j.value("loop", false);
    recipe.stereo = j.value("stereo", false);
    if (j.contains("voices")) {
        for (const json& voice : j["voices"]) AppendVoice(voice, recipe.voices);
    }
    if (j.contains("sequence")) recipe.length = AppendSequence(j["sequence"], recipe.voices);
    // An explicit length wins over the one worked out from the sequence's bars.
    recipe.length = j.value("length", recipe.length);
    if (j.contains("echo")) {
        const json& echo = j["echo"];
        // A single echo object is wrapped in an array so that both forms share this loop; the
        // order of the list is the order in which echoes are applied.
        for (const json& e : echo.is_array() ? echo : json::array({echo})) {
            recipe.echoes.push_back({e.at("delay"), e.value("feedback", 0.3), e.value("mix", 0.3)});
        }
    }
    // Tested only now because the length may come from the recipe itself or from its sequence,
    // which gives 0 without a bar count.
    if (recipe.loop && recipe.length <= 0) throw std::invalid_argument("a loop needs a length");
    CheckRecipe(recipe);
    return recipe;
}

}  // namespace mj::sfx
