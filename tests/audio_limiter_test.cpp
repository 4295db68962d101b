/*
 * Compares the sound of a mixer with the limiter on against the same calls with it off, then
 * drives the limiter alone. Mix sets up each pair, Tone and MusicLoop supply the input, and the
 * unlimited render serves as the ideal. Limited output arrives LATENCY frames late, so ideal[i] is
 * held against out[i + LATENCY]. The peak cases bypass the mixer and pass one frame per call, so
 * the gain can be read after each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <utility>
#include <vector>

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio_clips.h"
#include "core/Node.h"
#include "param_name.h"

using namespace mj;
using mj::testing::MonoClip;
using mj::testing::RenderLeft;

namespace {

constexpr int RATE = AudioMixer::SAMPLE_RATE;
constexpr int LATENCY = AudioMixer::LATENCY_FRAMES;

// Splits the tone evenly between the notes: 0.6 s is 26460 frames, so four notes get 6615 each.
std::vector<float> Tone(const std::vector<float>& hertz, float seconds, float amplitude) {
    std::vector<float> s;
    int frames = int(seconds * float(RATE));
    int note = frames / int(hertz.size());
    int fade = AudioMixer::FADE_FRAMES;
    for (int i = 0; i < frames; ++i) {
        // The division for a note's length rounds down, so leftover frames would index past the
        // last note. Ten frames with three notes give note = 3, and frame 9 would ask for note 3;
        // the clamp keeps it on note 2.
        float hz = hertz[size_t(std::min(i / note, int(hertz.size()) - 1))];
        // Ramps the whole tone up from zero and back to zero, so neither end clicks. The smallest
        // of the three wins, which also holds when the ramps overlap in a short tone.
        float edge = std::min({1.f, float(i) / float(fade), float(frames - 1 - i) / float(fade)});
        s.push_back(amplitude * edge * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / float(RATE)));
    }
    return s;
}

// A loop of whole periods, so it joins without a step.
std::vector<float> MusicLoop(float amplitude) {
    // At 44100 frames a second one period of 441 Hz is exactly 100 frames, so the frame after the
    // last equals frame 0.
    std::vector<float> s;
    for (int i = 0; i < RATE; ++i)
        s.push_back(amplitude * std::sin(2 * std::numbers::pi_v<float> * 441.f * float(i) / float(RATE)));
    return s;
}

// One game mix: music on one channel, a burst of one-shots on another.
struct Mix {
    explicit Mix(bool limit)
        : music(musicNode.AddComponent<AudioSource>()), sfx(sfxNode.AddComponent<AudioSource>()) {
        mixer.limit = limit;
        mixer.Add(music);
        mixer.Add(sfx);
    }
    AudioMixer mixer;
    // Members are built in declaration order, so the nodes must stand before the references into
    // their components.
    Node musicNode{"Music"}, sfxNode{"SFX"};
    AudioSource& music;
    AudioSource& sfx;
};

// One row of the burst test. A musicLevel of zero leaves the copies as the only sound.
struct BurstCase {
    const char* name;
    float musicLevel;
    std::vector<float> hertz;  // notes of the jingle, one after another
    float jingleLevel;
    int copies;
};

void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.name;
}

// Signal to distortion in dB: each 10 ms block of the output against the ideal sum scaled to fit that
// block, so the limiter's slow gain changes count as loudness, what it bends counts as distortion.
double SignalToDistortion(const std::vector<float>& ideal, const std::vector<float>& out, size_t from,
                          size_t to) {
    double signal = 0, distortion = 0;
    // Counts whole blocks only: frames 22050 to 48510 make 60. The output must run at least
    // LATENCY frames past the end of the range.
    for (size_t b = from; b + 441 <= to; b += 441) {
        double xy = 0, xx = 0;
        for (size_t i = b; i < b + 441; ++i) {
            xy += double(ideal[i]) * double(out[i + LATENCY]);
            xx += double(ideal[i]) * double(ideal[i]);
        }
        // The least-squares gain for this block. If the output is exactly half the ideal, a is 0.5
        // and no distortion is counted; if the ideal is silent, a is 0 and anything heard is
        // distortion.
        double a = xx > 0 ? xy / xx : 0;
        for (size_t i = b; i < b + 441; ++i) {
            double fit = a * double(ideal[i]);
            signal += fit * fit;
            distortion += (double(out[i + LATENCY]) - fit) * (double(out[i + LATENCY]) - fit);
        }
    }
    // The floor keeps a perfect match from dividing by zero.
    return 10 * std::log10(signal / std::max(distortion, 1e-30));
}

}  // namespace

class AudioLimiterBurst : public ::testing::TestWithParam<BurstCase> {};

TEST_P(AudioLimiterBurst, AllCopiesPlayUnderTheCeilingWithoutDistortion) {
    const BurstCase& c = GetParam();
    auto music = MonoClip(MusicLoop(c.musicLevel));
    auto jingle = MonoClip(Tone(c.hertz, 0.6f, c.jingleLevel));
    std::vector<float> ideal, out;
    // Both passes make the same calls and differ only in the limit flag, so their frames line up
    // apart from the latency.
    for (bool limit : {false, true}) {
        Mix mix(limit);
        mix.music.clip = music;
        mix.music.loop = true;
        mix.music.Play();
        // Half a second of music alone comes first, which gives the last check a stretch with no
        // burst in it.
        std::vector<float> left = RenderLeft(mix.mixer, RATE / 2);
        for (int i = 0; i < c.copies; ++i) mix.sfx.PlayOneShot(jingle);
        EXPECT_EQ(mix.sfx.OneShotCount(), size_t(c.copies));
        std::vector<float> burst = RenderLeft(mix.mixer, RATE);
        left.insert(left.end(), burst.begin(), burst.end());
        (limit ? out : ideal) = left;
    }
    float idealPeak = 0, peak = 0;
    for (float v : ideal) idealPeak = std::max(idealPeak, std::fabs(v));
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(idealPeak, 2.f) << "the bare sum would clip hard";
    EXPECT_LE(peak, AudioLimiter::CEILING);
    size_t start = RATE / 2, end = start + size_t(0.6f * float(RATE));
    // 30 dB allows the distortion a thousandth of the signal's power.
    EXPECT_GE(SignalToDistortion(ideal, out, start, end), 30.0);
    // Before the burst the music went through as it was.
    for (size_t i = 0; i + LATENCY < start; ++i) ASSERT_EQ(out[i + LATENCY], ideal[i]) << i;
}

// The copies start on the same frame and add in phase, so nine at 0.7 over music at 0.3 can reach
// 6.6 and two at 0.9 over 0.5 can reach 2.3.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioLimiterBurst,
    ::testing::Values(BurstCase{"NineJinglesOverMusic", 0.3f, {523, 659, 784, 1047}, 0.7f, 9},
                      BurstCase{"NineLowTonesAlone", 0, {110}, 0.5f, 9},
                      BurstCase{"TwoLoudChords", 0.5f, {330, 440}, 0.9f, 2}),
    mj::testing::PrintedName());

// The floats are compared exactly, so even a gain of 0.9999 on music this loud would fail.
TEST(AudioLimiter, LoudMusicUnderTheCeilingPassesUntouchedOnlyLate) {
    Mix plain(false), limited(true);
    for (Mix* m : {&plain, &limited}) {
        m->music.clip = MonoClip(MusicLoop(0.88f));
        m->music.loop = true;
        m->music.Play();
    }
    std::vector<float> ideal = RenderLeft(plain.mixer, RATE);
    std::vector<float> out = RenderLeft(limited.mixer, RATE);
    for (size_t i = 0; i + LATENCY < out.size(); ++i) ASSERT_EQ(out[i + LATENCY], ideal[i]) << i;
    EXPECT_EQ(limited.mixer.limit, true);
}

TEST(AudioLimiter, BrokenSamplesGoQuietAndTheSoundComesBack) {
    std::vector<float> s = MusicLoop(0.5f);
    s[1000] = std::nanf("");
    s[2000] = INFINITY;
    s[3000] = -INFINITY;
    Mix mix(true);
    mix.music.clip = MonoClip(s);
    mix.music.Play();
    std::vector<float> out = RenderLeft(mix.mixer, RATE);
    float late = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(std::isfinite(out[i])) << i;
        ASSERT_LE(std::fabs(out[i]), AudioLimiter::CEILING) << i;
        // Listens from frame 33075 on, some 30000 frames after the last broken sample, while the
        // unlooped clip is still playing.
        if (i > size_t(RATE) * 3 / 4) late = std::max(late, std::fabs(out[i]));
    }
    EXPECT_NEAR(late, 0.5f, 0.01f);
}

// Peaks close together: when the loudest leaves the window, the next loudest still in it must hold
// the gain down. Each peak is a (frame, level) pair on both sides.
struct PeakCase {
    const char* name;
    // Each frame must lie below the test's FRAMES. The level replaces the quiet 0.2 at that one
    // frame.
    std::vector<std::pair<int, float>> peaks;
};

void PrintTo(const PeakCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioLimiterPeaks : public ::testing::TestWithParam<PeakCase> {};

TEST_P(AudioLimiterPeaks, EveryPeakLeavesTheDelayAtItsOwnGain) {
    constexpr int FRAMES = 30000;  // long enough for the gain to come back
    std::vector<float> level(FRAMES, 0.2f);
    for (auto [frame, peak] : GetParam().peaks) level[size_t(frame)] = peak;
    AudioLimiter limiter;
    for (int f = 0; f < FRAMES; ++f) {
        float s[2] = {level[size_t(f)], -level[size_t(f)]};
        // Works in place: the frame goes in and the one that entered LOOKAHEAD calls earlier comes
        // out in the same array.
        limiter.Process(s, 1);
        if (f < AudioLimiter::LOOKAHEAD) continue;
        float leaving = level[size_t(f - AudioLimiter::LOOKAHEAD)];
        // A peak of 4.0 needs the gain down to a quarter of CEILING by the time it leaves, not
        // when it enters.
        ASSERT_LE(leaving * limiter.Gain(), AudioLimiter::CEILING * 1.0001f) << "frame " << f;
        // The output must be the level times the gain and nothing else; a hard clip would hold the
        // ceiling yet break this equality.
        ASSERT_FLOAT_EQ(s[0], leaving * limiter.Gain()) << "frame " << f << " was clipped";
    }
    EXPECT_GT(limiter.Gain(), 0.99f) << "the gain comes back after the last peak";
}

// In the falling case, once 2.0 has left, the gain may rise only as far as 1.8 allows until that
// peak leaves too. In the rising case it must reach what 3.0 needs within 120 frames of the first
// peak leaving.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioLimiterPeaks,
    ::testing::Values(PeakCase{"OneLoudPeak", {{500, 1.6f}}},
                      PeakCase{"FallingPeaksInsideOneWindow", {{500, 2.0f}, {600, 1.8f}, {700, 1.4f}}},
                      PeakCase{"RisingPeaksInsideOneWindow", {{500, 1.2f}, {560, 1.5f}, {620, 3.0f}}},
                      PeakCase{"EqualPeaksJustOverAWindowApart", {{500, 1.5f}, {722, 1.5f}, {944, 1.5f}}},
                      PeakCase{"ALoudPeakThenALongLowerRun",
                               {{500, 4.0f}, {650, 1.1f}, {719, 1.3f}, {721, 1.2f}, {800, 1.25f}}}),
    mj::testing::PrintedName());
