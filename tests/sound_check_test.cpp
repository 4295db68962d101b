/*
 * Checks the sound measuring code on signals whose right answer can be worked out by hand. Sine
 * and Joined build the signals, and each test hands them to one measure: loudness, true peak,
 * jumps or distortion. Further tests run Examine and Faults together, as a clip would be judged,
 * and read role tables from small JSON texts. Most checks allow a tolerance or use a one-sided
 * limit, because the measures are filters and estimates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "ClipReport.h"
#include "Distortion.h"
#include "Jumps.h"
#include "Loudness.h"
#include "RoleTable.h"
#include "TruePeak.h"

namespace {

using namespace mj::sfx;
using namespace mj::soundcheck;

constexpr int RATE = 44100;

// A sine of the given length, the same on every channel, interleaved.
std::vector<float> Sine(double hz, double amplitude, double seconds, int channels = 1, double phase = 0) {
    std::vector<float> samples;
    // The length is cut to whole frames: 1.0025 s gives 44210 frames.
    size_t frames = size_t(seconds * RATE);
    for (size_t i = 0; i < frames; ++i) {
        float x = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / RATE + phase));
        for (int c = 0; c < channels; ++c) samples.push_back(x);
    }
    return samples;
}

// The first part is taken by value, so the caller's tone is unchanged and can be joined again.
std::vector<float> Joined(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(SoundLoudness, SteadySinesReadAsTheStandardCalibrates) {
    // A full-scale 997 Hz sine on one channel reads -3.01 LUFS; every channel adds its power.
    struct Case {
        double amplitude;
        int channels;
        double lufs;
    };
    // An amplitude of 0.1 is 20 dB down, from -3.01 to -23.01. A second channel doubles the power,
    // adding 3.01 to reach 0.0, and halving the amplitude then takes off 6.02.
    for (const Case& c :
         {Case{1.0, 1, -3.01}, Case{0.1, 1, -23.01}, Case{1.0, 2, 0.0}, Case{0.5, 2, -6.02}}) {
        Loudness loudness = MeasureLoudness(Sine(997, c.amplitude, 3, c.channels), c.channels, RATE);
        EXPECT_NEAR(loudness.integrated, c.lufs, 0.05) << c.amplitude << " x" << c.channels;
        EXPECT_NEAR(loudness.momentaryMax, c.lufs, 0.05) << c.amplitude << " x" << c.channels;
    }
}

TEST(SoundLoudness, GatesLeaveSilenceAndFarQuieterPassagesOutOfTheIntegratedLevel) {
    std::vector<float> tone = Sine(997, 0.1, 2);
    // Of the 20 blocks that pass, three straddle the end of the tone, a quarter to three quarters full.
    double passed = -23.01 + 10 * std::log10((17 + 0.75 + 0.5 + 0.25) / 20.0);
    EXPECT_NEAR(MeasureLoudness(Joined(tone, std::vector<float>(2 * RATE, 0.f)), 1, RATE).integrated, passed,
                0.05);
    // 15 dB under the rest: inside the absolute gate, outside the relative one.
    EXPECT_NEAR(MeasureLoudness(Joined(tone, Sine(997, 0.1 * AmplitudeOf(-15), 2)), 1, RATE).integrated,
                passed, 0.05);
    // 5 dB under: inside both gates, so it pulls the level down.
    EXPECT_LT(MeasureLoudness(Joined(tone, Sine(997, 0.1 * AmplitudeOf(-5), 2)), 1, RATE).integrated, -24.0);
}

TEST(SoundLoudness, AShortSoundCountsOverAWholeBlock) {
    // 100 ms of a full-scale tone fills a quarter of a 400 ms block: 6 dB under the steady tone.
    Loudness loudness = MeasureLoudness(Sine(997, 1, 0.1), 1, RATE);
    EXPECT_NEAR(loudness.momentaryMax, -3.01 - 6.02, 0.2);
}

TEST(SoundLoudness, ASmallSpeakerLosesTheBassButKeepsTheMiddle) {
    // How many decibels the small-speaker measure reads under the plain one for a steady tone.
    auto loss = [](double hz) {
        std::vector<float> tone = Sine(hz, 0.5, 2);
        return MeasureLoudness(tone, 1, RATE).momentaryMax -
               MeasureSmallSpeakerLoudness(tone, 1, RATE).momentaryMax;
    };
    EXPECT_GT(loss(70), 20);
    // The 3 dB point, where a 300 Hz high-pass halves the power. 70 Hz lies about two octaves
    // below it and all but vanishes, while 1500 Hz is far enough above to pass almost whole.
    EXPECT_NEAR(loss(300), 3, 0.5);
    EXPECT_LT(loss(1500), 0.2);
}

TEST(SoundTruePeak, FindsThePeakBetweenSamples) {
    // A quarter of the rate at 45 degrees: every sample sits at 0.707 of the real peak.
    std::vector<float> between = Sine(RATE / 4.0, 1, 0.1, 1, std::numbers::pi / 4);
    EXPECT_NEAR(TruePeak(between, 1), 1.0, 0.02);
    std::vector<float> ordinary = Sine(1000, 0.5, 0.1, 2);
    EXPECT_NEAR(TruePeak(ordinary, 2), 0.5, 0.005);
}

TEST(SoundJumps, ASeamThatCutsAWaveClicksAndOneOnWholeCyclesDoesNot) {
    EXPECT_LT(SeamJumpRatio(Sine(100, 0.5, 1), 1, 0), 1.5);
    EXPECT_GT(SeamJumpRatio(Sine(100, 0.5, 1.0025), 1, 0), 2.0);  // ends a quarter cycle in
    std::vector<float> stepped = Sine(100, 0.3, 1);
    // Shifts everything from frame 20000 on by 0.2. The sine itself moves at most about 0.0043
    // from one sample to the next, so the step stands out some 47 times over.
    for (size_t i = 20000; i < stepped.size(); ++i) stepped[i] += 0.2f;
    EXPECT_LT(WorstJump(Sine(100, 0.3, 1), 1, 0).ratio, 1.5);
    Jump jump = WorstJump(stepped, 1, 0);
    EXPECT_GT(jump.ratio, 10.0);
    // The frame reported is the first one after the step, not the last one before it.
    EXPECT_EQ(jump.frame, 20000u);
}

TEST(SoundDistortion, ASmoothGainIsNotDistortionButClippingIs) {
    std::vector<float> clean = Joined(Sine(440, 0.3, 1), Sine(660, 0.3, 1));
    std::vector<float> ducked = clean, clipped = clean;
    // The ducked copy fades evenly from full to half gain, which must not count although its level
    // no longer matches the clean one. The clipped copy is raised to a peak of 0.9 and cut flat at
    // 0.5, which adds harmonics. A higher figure means less distortion.
    for (size_t i = 0; i < clean.size(); ++i) {
        ducked[i] *= float(1.0 - 0.5 * double(i) / double(clean.size()));  // a limiter's slow release
        clipped[i] = std::clamp(clean[i] * 3.f, -0.5f, 0.5f);
    }
    EXPECT_GT(DistortionBelowSignal(ducked, clean, 1), 50);
    EXPECT_LT(DistortionBelowSignal(clipped, clean, 1), 15);
}

TEST(SoundFaults, TheToolNamesClicksFullScaleAndOvershoots) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        ClipKind kind;
        std::vector<std::string> faults;
    };
    // Ramps the first and last 200 samples, about 4.5 ms, to exactly zero so that a one-shot has
    // no edge to click on.
    std::vector<float> faded = Sine(440, 0.5, 0.5);
    for (size_t i = 0; i < 200; ++i)
        faded[i] *= float(i) / 200, faded[faded.size() - 1 - i] *= float(i) / 200;
    std::vector<float> full = faded;
    full[5000] = 1.0f;
    // A phase of 1.0 starts the sine at 0.5 * sin(1), about 0.42: a click for a one-shot, but
    // accepted for a recording. A peak of 0.85 is about -1.4 dB, still under the -1 dBTP ceiling.
    // Whole vectors are compared, so the order of the faults matters as well.
    const std::vector<Case> cases = {
        {"faded one-shot", faded, ClipKind::OneShot, {}},
        {"cut in",
         Sine(440, 0.5, 0.5, 1, 1.0),
         ClipKind::OneShot,
         {"click at the start", "click at the end"}},
        {"recording cut anywhere", Sine(440, 0.5, 0.5, 1, 1.0), ClipKind::Recording, {}},
        {"loop on whole cycles", Sine(100, 0.5, 1), ClipKind::Loop, {}},
        {"loop cut mid-wave", Sine(100, 0.5, 1.0025), ClipKind::Loop, {"click at the loop seam"}},
        {"a sample at full scale",
         full,
         ClipKind::OneShot,
         {"samples at full scale", "true peak over -1 dBTP"}},
        {"loud but under the ceiling", Sine(440, 0.85, 0.5, 1, 0), ClipKind::Loop, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Faults(Examine(c.samples, 1, RATE), c.kind), c.faults) << c.what;
    }
}

TEST(SoundRoles, RoleTableReadsTargetsAndNamesWhatIsWrong) {
    // The effect role leaves out its measure on purpose: it must fall back to the momentary
    // maximum.
    RoleTable roles = RoleTable::Read(nlohmann::json::parse(
        R"({"music": {"measure": "integrated", "loudness": -20}, "effect": {"loudness": -17}})"));
    EXPECT_EQ(roles.Target("music").measure, LoudnessMeasure::Integrated);
    EXPECT_EQ(roles.Target("effect").measure, LoudnessMeasure::MomentaryMax);
    EXPECT_DOUBLE_EQ(roles.Target("effect").lufs, -17);
    EXPECT_THROW(roles.Target("fanfare"), std::invalid_argument);
    // In turn: a measure that does not exist, a missing loudness, and a role that is not an
    // object.
    for (const char* bad : {R"({"a": {"measure": "peak", "loudness": -1}})",
                            R"({"a": {"measure": "integrated"}})", R"({"a": -3})"}) {
        EXPECT_THROW(RoleTable::Read(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
    }
    // A recipe without a role is refused rather than given a default.
    EXPECT_THROW(RoleOf(nlohmann::json::parse(R"({"voices": []})")), std::invalid_argument);
}
