/*
 * Exercises the sound synthesiser from note names up to whole rendered sounds. Recipes written as
 * JSON go through ReadRecipe, which rejects bad input by throwing std::invalid_argument, and
 * Render turns the accepted recipe into samples with a channel count and the decibels held back.
 * The tests either inspect the recipe before rendering, call a single stage such as ApplyEcho on a
 * hand-made buffer, or measure the finished samples. Expected values are worked out from times,
 * tempo and sample rate, so a change in any of these moves several numbers together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "Echo.h"
#include "Jumps.h"
#include "Loudness.h"
#include "Mixer.h"
#include "Notes.h"
#include "RecipeReader.h"
#include "TruePeak.h"

namespace {

using nlohmann::json;
using namespace mj::sfx;

// Times in recipes are seconds, and this rate turns them into sample counts: 0.5 s is 22050
// samples.
constexpr int RATE = 44100;

RenderedSound RenderJson(const char* text) {
    return Render(ReadRecipe(json::parse(text)), RATE);
}

}  // namespace

// Octaves double the frequency around A4 = 440 Hz, so A0 is 440 / 16 = 27.5, and a semitone is a
// factor of 2^(1/12), which puts C4 nine semitones lower at 261.6256. C#5 and Db5 are one pitch
// spelt two ways.
TEST(SoundNotes, NamesMapToEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hz;
    };
    for (const Case& c :
         {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"A0", 27.5}, Case{"C4", 261.6256}, Case{"C#5", 554.3653},
          Case{"Db5", 554.3653}, Case{"Bb3", 233.0819}, Case{"E6", 1318.510}}) {
        EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01) << c.name;
    }
    // A name needs a letter from A to G, an optional # or b, then an octave, in that order. "C"
    // lacks the octave and "A4b" has its flat too late.
    for (const char* bad : {"", "H4", "C", "C#", "A4b", "Ax4"}) {
        EXPECT_THROW(NoteFrequency(bad), std::invalid_argument) << bad;
    }
}

TEST(SoundEcho, RepeatsFadeByTheFeedbackEachDelay) {
    std::vector<float> samples(1000, 0.0f);
    samples[0] = 1.0f;
    // A delay of 100.0 / RATE seconds is 100 samples. The first repeat takes the mix, 0.4, and
    // each later one is halved by the feedback: 0.4, 0.2, 0.1.
    ApplyEcho(samples, {100.0 / RATE, 0.5, 0.4}, RATE, false);
    EXPECT_FLOAT_EQ(samples[0], 1.0f);
    EXPECT_FLOAT_EQ(samples[100], 0.4f);
    EXPECT_FLOAT_EQ(samples[200], 0.2f);
    EXPECT_FLOAT_EQ(samples[300], 0.1f);
    EXPECT_FLOAT_EQ(samples[150], 0.0f);
}

TEST(SoundEcho, AroundALoopTheRepeatOfTheEndLandsAtTheStart) {
    std::vector<float> samples(1000, 0.0f);
    samples[950] = 1.0f;
    // The repeat due at 950 + 100 = 1050 wraps to 50, and the next lands at 150. The tolerance
    // leaves room for echoes that come round again: ten further repeats shrink 0.4 to about
    // 0.0004.
    ApplyEcho(samples, {100.0 / RATE, 0.5, 0.4}, RATE, true);
    EXPECT_NEAR(samples[50], 0.4f, 1e-3);
    EXPECT_NEAR(samples[150], 0.2f, 1e-3);
}

TEST(SoundSequencer, HeldStepsLengthenNotesAndTracksRepeatToFillTheBars) {
    Recipe recipe = ReadRecipe(json::parse(R"({
        "sequence": {"tempo": 120, "beatsPerBar": 4, "stepsPerBeat": 2, "bars": 2,
          "instruments": {"lead": {"wave": "sine", "gate": 1, "release": 0},
                          "drum": {"wave": "noise", "freq": 60, "duration": 0.05}},
          "tracks": [{"instrument": "lead", "notes": "C5 - - . E5+G5 . . ."},
                     {"instrument": "drum", "notes": "x . o ."}]}})"));
    // At 120 beats a minute a beat is 0.5 s and a step 0.25 s, so two bars of four beats last 4 s.
    EXPECT_DOUBLE_EQ(recipe.length, 4.0);
    // The lead's eight steps fill 2 s and play twice with three notes, the chord counting as two.
    // The drum's four steps fill 1 s and play four times with two hits.
    ASSERT_EQ(recipe.voices.size(), 6u + 8u);
    EXPECT_DOUBLE_EQ(recipe.voices[0].duration, 0.75);
    EXPECT_NEAR(recipe.voices[0].freq, NoteFrequency("C5"), 1e-9);
    // Voices come track by track. Index 3 is the C5 of the lead's second pass, 6 the drum's first
    // "x", and 7 its "o", two steps in at half gain.
    EXPECT_DOUBLE_EQ(recipe.voices[3].start, 2.0);
    EXPECT_DOUBLE_EQ(recipe.voices[6].freq, 60);
    EXPECT_DOUBLE_EQ(recipe.voices[7].start, 0.5);
    EXPECT_DOUBLE_EQ(recipe.voices[7].gain, 0.5);
}

TEST(SoundRender, OneShotKeepsItsReleaseAndFadesItsEnds) {
    RenderedSound sound = RenderJson(R"({"voices": [
        {"wave": "square", "freq": 300, "start": 0.1, "duration": 0.2, "attack": 0, "release": 0.1}]})");
    ASSERT_EQ(sound.channels, 1);
    // 0.1 s of start, 0.2 s of duration and 0.1 s of release add up to 0.4 s; the release comes
    // after the duration, not out of it.
    EXPECT_NEAR(double(sound.samples.size()) / RATE, 0.4, 0.01);
    EXPECT_FLOAT_EQ(sound.samples.front(), 0.0f);
    EXPECT_LT(std::fabs(sound.samples.back()), 0.01f);
}

TEST(SoundRender, ReachesItsLoudnessTargetByItsMeasureUnderTheCeiling) {
    struct Case {
        const char* what;
        const char* recipe;
        LoudnessTarget target;
        bool held;  // the ceiling keeps it under its target
    };
    const char* TONE = R"({"voices": [{"wave": "triangle", "freq": 500, "duration": 1, "release": 0.1}]})";
    const char* TICK = R"({"voices": [{"wave": "sine", "freq": 2000, "duration": 0.005, "release": 0.005}]})";
    for (const Case& c : {Case{"tone, momentary", TONE, {LoudnessMeasure::MomentaryMax, -17}, false},
                          Case{"tone, integrated", TONE, {LoudnessMeasure::Integrated, -25}, false},
                          Case{"tick", TICK, {LoudnessMeasure::MomentaryMax, -10}, true}}) {
        Recipe recipe = ReadRecipe(json::parse(c.recipe));
        recipe.loudness = c.target;
        RenderedSound sound = Render(recipe, RATE);
        // Loudness is measured again from the finished samples, with the measure the target names,
        // so the result does not rest on the renderer's own figures.
        double measured = Pick(MeasureLoudness(sound.samples, 1, RATE), c.target.measure);
        EXPECT_LE(DecibelsOf(TruePeak(sound.samples, 1)), -0.99) << c.what;
        if (c.held) {
            EXPECT_GT(sound.heldBack, 1) << c.what;
            // The shortfall must be exactly what heldBack reports: 3 dB held back from a target of
            // -10 would measure -13.
            EXPECT_NEAR(measured, c.target.lufs - sound.heldBack, 0.05) << c.what;
        } else {
            EXPECT_EQ(sound.heldBack, 0) << c.what;
            EXPECT_NEAR(measured, c.target.lufs, 0.05) << c.what;
        }
    }
}

TEST(SoundRender, LoopsWrapTailsAndSettleFiltersSoTheSeamIsSmooth) {
    // A saw at a frequency that does not fit the loop, filtered noise and a note whose tail runs
    // past the end: each would click at the seam if left as rendered.
    RenderedSound sound = RenderJson(R"({"loop": true, "length": 0.5, "voices": [
        {"wave": "saw", "freq": 101.3, "duration": "loop", "lowpass": 800, "gain": 0.5},
        {"wave": "noise", "duration": "loop", "lowpass": 150},
        {"wave": "sine", "freq": 200, "start": 0.45, "duration": 0.2, "attack": 0.01, "release": 0.1}],
        "echo": {"delay": 0.13, "feedback": 0.4, "mix": 0.3}})");
    // The sine ends at 0.45 + 0.2 + 0.1 = 0.75 s, yet the loop stays 0.5 s long, because a tail
    // must fold back onto the start instead of adding samples.
    ASSERT_EQ(sound.samples.size(), size_t(0.5 * RATE));
    EXPECT_LE(mj::soundcheck::SeamJumpRatio(sound.samples, 1, 0), 2.0);
}

TEST(SoundRender, RecipeErrorsNameTheProblem) {
    // A text "freq" is read as a note name, so "Q9" fails there.
    EXPECT_THROW(ReadRecipe(json::parse(R"({"voices": [{"wave": "pulse"}]})")), std::invalid_argument);
    EXPECT_THROW(ReadRecipe(json::parse(R"({"voices": [{"freq": "Q9"}]})")), std::invalid_argument);
    EXPECT_THROW(ReadRecipe(json::parse(R"({"loop": true, "voices": []})")), std::invalid_argument);
}

// Each would render wrong or never: a negative time wraps round to a huge frame count, a count no int
// holds is undefined behaviour, and huge counts or lengths take gigabytes.
TEST(SoundRender, RecipesOutsideTheLimitsAreRefused) {
    // 1e10 does not fit a 32-bit int but 100000000 does, so a check for int range alone would let
    // the second through.
    for (
        const char* text : {
            R"({"voices": [{"duration": -5}]})",
            R"({"voices": [{"start": -1}]})",
            R"({"voices": [{"release": 1e300}]})",
            R"({"voices": [{"freq": 1e300}]})",
            R"({"voices": [{"freq": 0}]})",
            R"({"voices": [{"gain": 1e30}]})",
            R"({"voices": [{"seed": 1e10}]})",
            R"({"voices": [{"seed": -1}]})",
            R"({"voices": [{"repeat": {"count": 1e10, "every": 0.1}}]})",
            R"({"voices": [{"repeat": {"count": 100000000, "every": 0.1}}]})",
            R"({"voices": [{"repeat": {"every": 0.1}}]})",
            R"({"voices": [{"duration": 0.1}], "echo": {"delay": -1}})",
            R"({"loop": true, "length": 1e300, "voices": []})",
            R"({"sequence": {"tempo": 0, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4"}]}})",
            R"({"sequence": {"tempo": 120, "bars": 1e10, "instruments": {}, "tracks": []}})",
            R"({"sequence": {"tempo": 120, "bars": 100000000, "instruments": {"a": {}},
                 "tracks": [{"instrument": "a", "notes": "C4"}]}})",
        }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadRecipe(json::parse(text)), std::invalid_argument);
    }
}
