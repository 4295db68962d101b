/*
 * Lays each track's tokens on a grid of equal steps, groups them into notes, and adds one voice
 * for each frequency of a note in each layer of its instrument. Tokens become events first, so a
 * hold can lengthen a note before its voices are made. With a bar count, a track is repeated or
 * cut to fill the bars; without one, its tokens play once.
 */
#include "Sequencer.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Notes.h"
#include "RecipeLimits.h"
#include "RecipeReader.h"

namespace mj::sfx {

using nlohmann::json;

namespace {

// One voice of an instrument: ratio scales the pitch of the notes, and gate is the share of a
// note's steps for which it is held, unless the layer brings its own duration.
struct Layer {
    VoiceDesc voice;
    double ratio = 1;
    double gate = 0.8;
    bool fixedDuration = false;
};

struct NoteEvent {
    int step = 0;
    int steps = 1;
    std::vector<double> freqs;  // 0 plays the instrument's own frequency
    double gain = 1;
};

using Instruments = std::map<std::string, std::vector<Layer>>;

Layer ReadLayer(const json& j) {
    Layer layer;
    layer.voice = ReadVoice(j, VoiceDesc());
    // Both ways of shifting the pitch multiply: a ratio of 2 with 12 semitones gives 4.
    layer.ratio = j.value("ratio", 1.0) * std::pow(2.0, j.value("semitones", 0.0) / 12.0);
    layer.gate = j.value("gate", layer.gate);
    layer.fixedDuration = j.contains("duration");
    return layer;
}

Instruments ReadInstruments(const json& j) {
    Instruments instruments;
    for (const auto& [name, desc] : j.items()) {
        auto& layers = instruments[name];
        if (!desc.contains("layers"))
            layers.push_back(ReadLayer(desc));
        else
            for (const json& layer : desc["layers"]) layers.push_back(ReadLayer(layer));
    }
    return instruments;
}

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        // Bar lines are only there for the eye and take no step; they need spaces around them to
        // be seen as tokens.
        if (token != "|") tokens.push_back(token);
    }
    return tokens;
}

// A track's own notes win over its play list, whose named patterns are joined end to end; an
// unknown pattern name throws.
std::vector<std::string> TrackTokens(const json& track, const json& patterns) {
    if (track.contains("notes")) return Tokens(track["notes"].get<std::string>());
    std::vector<std::string> tokens;
    for (const json& name : track.at("play")) {
        auto more = Tokens(patterns.at(name.get<std::string>()).get<std::string>());
        tokens.insert(tokens.end(), more.begin(), more.end());
    }
    return tokens;
}

// "x" and "o" are hits at the instrument's own pitch, "o" at half gain. Anything else is a chord
// split at "+", so "C4+E4" gives two frequencies, and a bad name throws in NoteFrequency.
NoteEvent ReadHit(const std::string& token, int step) {
    NoteEvent event{step, 1, {}, 1.0};
    if (token == "x" || token == "o") {
        event.freqs.push_back(0);
        event.gain = token == "x" ? 1.0 : 0.5;
        return event;
    }
    std::istringstream in(token);
    for (std::string note; std::getline(in, note, '+');) event.freqs.push_back(NoteFrequency(note));
    return event;
}

std::vector<NoteEvent> ReadEvents(const std::vector<std::string>& tokens, int totalSteps) {
    std::vector<NoteEvent> events;
    bool holding = false;
    for (int step = 0; step < totalSteps && !tokens.empty(); ++step) {
        // Tokens start over when they run out, so a pattern of 4 fills 16 steps by playing four
        // times. A hold at its start then lengthens the last note of the pass before.
        const std::string& token = tokens[size_t(step) % tokens.size()];
        if (token == ".") {
            holding = false;
        } else if (token == "-") {
            // A hold with no note sounding counts as a rest: "A4 - . -" gives one note of two
            // steps. While holding is true there is at least one event, so back() is valid.
            if (holding) ++events.back().steps;
        } else {
            events.push_back(ReadHit(token, step));
            holding = true;
        }
    }
    return events;
}

void AppendNote(const NoteEvent& event, const Layer& layer, const json& track, double stepSeconds,
                std::vector<VoiceDesc>& voices) {
    double transpose = std::pow(2.0, track.value("transpose", 0.0) / 12.0);
    for (double freq : event.freqs) {
        // The copy keeps the layer's pitch curve, which is in semitones, so a slide spans the same
        // interval on every note.
        VoiceDesc voice = layer.voice;
        voice.start = event.step * stepSeconds;
        // At tempo 120 with 2 steps a beat a step is 0.25 s, so a two-step note with a gate of 0.8
        // is held for 0.4 s.
        if (!layer.fixedDuration) voice.duration = event.steps * stepSeconds * layer.gate;
        // A hit, marked by 0, keeps the layer's own frequency, so neither ratio nor transpose
        // affects it.
        if (freq > 0) voice.freq = freq * layer.ratio * transpose;
        voice.gain *= track.value("gain", 1.0) * event.gain;
        // The track's pan replaces the layer's, while its gain multiplies with the layer's and the
        // event's.
        voice.pan = track.value("pan", voice.pan);
        // Seeds move with the step, so noise hits on different steps start from different states.
        voice.seed += uint32_t(event.step) * 13u;
        AddVoice(voices, voice);
    }
}

}  // namespace

double AppendSequence(const json& sequence, std::vector<VoiceDesc>& voices) {
    double tempo = sequence.at("tempo");
    if (!(tempo > 0 && tempo <= MAX_TEMPO))
        throw std::invalid_argument("\"tempo\" must be above 0 and at most " +
                                    std::to_string(int(MAX_TEMPO)));
    auto beatsPerBar = int(ReadInteger(sequence, "beatsPerBar", 4, 1, MAX_BEAT_DIVISION));
    auto stepsPerBeat = int(ReadInteger(sequence, "stepsPerBeat", 2, 1, MAX_BEAT_DIVISION));
    auto bars = int(ReadInteger(sequence, "bars", 0, 0, MAX_BARS));
    double stepSeconds = 60.0 / tempo / stepsPerBeat;
    Instruments instruments = ReadInstruments(sequence.at("instruments"));
    json patterns = sequence.value("patterns", json::object());
    for (const json& track : sequence.at("tracks")) {
        auto tokens = TrackTokens(track, patterns);
        int totalSteps = bars > 0 ? bars * beatsPerBar * stepsPerBeat : int(tokens.size());
        // Throws when a track names an instrument that was not defined.
        const auto& layers = instruments.at(track.at("instrument").get<std::string>());
        for (const NoteEvent& event : ReadEvents(tokens, totalSteps)) {
            for (const Layer& layer : layers) AppendNote(event, layer, track, stepSeconds, voices);
        }
    }
    // Four bars of 4 beats at tempo 120 last 16 * 60 / 120 = 8 seconds. Without a bar count this
    // is 0, whatever the tracks hold.
    return bars * beatsPerBar * 60.0 / tempo;
}

}  // namespace mj::sfx
