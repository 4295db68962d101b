/*
 * Checks mixer output sample by sample against values worked out by hand, then how sources join
 * and leave mixers. Most tests set the clip, loop and pitch on the fixture's one source, call Play
 * and compare what Render returns. Each render moves the source on, so the frames already rendered
 * are part of every later expectation. The registration tests build their own mixers, because they
 * depend on which object is destroyed first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio_clips.h"
#include "core/Node.h"
#include "core/Services.h"
#include "param_name.h"

using namespace mj;

using mj::testing::Constant;
using mj::testing::MonoClip;
using mj::testing::PcmClip;
using mj::testing::Ramp;

// The bare voice arithmetic: no fades, no limiter, so each sample can be checked exactly.
class AudioMixerTest : public ::testing::Test {
  protected:
    // The source is added by hand, as the fixture sets no platform mixer for it to join. It refers
    // into node, so node has to be declared before it.
    AudioMixerTest() : source(node.AddComponent<AudioSource>()) {
        mixer.Add(source);
        mixer.fadeFrames = 0;
        mixer.limit = false;
    }

    // Left channel of the next frames.
    std::vector<float> Render(int frames) {
        // Filled with 99 so that a sample Render leaves unwritten, or adds to instead of
        // overwriting, shows up even where silence is expected.
        std::vector<float> out(size_t(frames) * 2, 99.f);
        mixer.Render(out.data(), frames);
        std::vector<float> left;
        for (int f = 0; f < frames; ++f) {
            EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "mono reaches both sides equally";
            left.push_back(out[2 * f]);
        }
        return left;
    }

    AudioMixer mixer;
    Node node{"Speaker"};
    AudioSource& source;
};

// One row of the rate test. A 100-sample clip advances clipRate / 44100 * pitch samples per frame:
// 22050 Hz at pitch 1 moves by 0.5 and needs 200 frames, 44100 Hz at pitch 0.25 needs 400.
struct RateCase {
    int clipRate;
    float pitch;
    int framesToFinish;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "Clip" << c.clipRate << "Hz_Pitch" << c.pitch;
}

class AudioMixerRate : public AudioMixerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AudioMixerRate, ConsumesTheClipAtClipRateTimesPitch) {
    const RateCase c = GetParam();
    source.clip = MonoClip(Ramp(100), c.clipRate);
    source.pitch = c.pitch;
    source.Play();
    // Stops one frame short of the end, so the test pins the exact frame on which the clip
    // finishes: still playing here, stopped after one more.
    Render(c.framesToFinish - 1);
    EXPECT_TRUE(source.IsPlaying());
    // Time counts seconds within the clip, not seconds of output. At pitch 2, 49 of the 50 frames
    // have read 98 samples, so it is 98 / 44100.
    EXPECT_NEAR(source.Time(),
                100.f / float(c.clipRate) * float(c.framesToFinish - 1) / float(c.framesToFinish), 1e-6);
    Render(1);
    EXPECT_FALSE(source.IsPlaying());
    for (float v : Render(8)) EXPECT_EQ(v, 0.f) << "nothing after the end";
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioMixerRate,
                         ::testing::Values(RateCase{44100, 1, 100}, RateCase{44100, 2, 50},
                                           RateCase{22050, 1, 200}, RateCase{22050, 2, 100},
                                           RateCase{88200, 0.5f, 100}, RateCase{44100, 0.25f, 400}),
                         mj::testing::PrintedName());

TEST_F(AudioMixerTest, PitchTwoSkipsEveryOtherSampleAndSlowClipsInterpolate) {
    auto ramp = Ramp(20);
    source.clip = MonoClip(ramp);
    source.pitch = 2;
    source.Play();
    auto fast = Render(10);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(fast[i], ramp[2 * i]) << i;

    source.clip = MonoClip(ramp, 22050);
    source.pitch = 1;
    source.Play();
    // The step is 0.5, so even frames land on samples and odd ones halfway between two. Frame 37
    // sits at 18.5, the last position with a sample on both sides.
    auto slow = Render(38);
    for (int i = 0; i < 19; ++i) {
        EXPECT_FLOAT_EQ(slow[2 * i], ramp[i]) << i;
        EXPECT_FLOAT_EQ(slow[2 * i + 1], (ramp[i] + ramp[i + 1]) / 2) << i;
    }
}

TEST_F(AudioMixerTest, LoopWrapsOntoTheFirstSampleWithoutAStep) {
    auto ramp = Ramp(10);
    source.clip = MonoClip(ramp, 22050);  // half steps land between the last and the first sample
    source.loop = true;
    source.Play();
    // Three passes: ten samples at a step of 0.5 last 20 frames. Frame 19 stands at position 9.5
    // and has to blend the last sample with the first.
    auto out = Render(60);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(out[19], (ramp[9] + ramp[0]) / 2) << "the sample after the last is the first";
    for (int i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(out[i + 20], out[i]) << "second pass repeats the first";
}

TEST_F(AudioMixerTest, LoopedSineStaysSmoothAcrossManyWrapsAtAnOddPitch) {
    const int period = 64;
    std::vector<float> sine;
    for (int i = 0; i < period; ++i)
        sine.push_back(0.5f * std::sin(2 * std::numbers::pi_v<float> * float(i) / period));
    source.clip = MonoClip(sine);
    source.loop = true;
    source.pitch = 1.37f;
    source.Play();
    // 2000 frames at pitch 1.37 read 2740 samples, which takes the 64-sample loop round 42 times,
    // mostly wrapping between two samples.
    auto out = Render(2000);
    // Largest change one step of the sine can make, with a little slack for interpolation.
    const float maxStep = 0.5f * 2 * std::numbers::pi_v<float> / period * 1.37f * 1.05f;
    for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::fabs(out[i] - out[i - 1]), maxStep) << i;
}

// The comparisons are exact. A 16-bit value over 32768 fits a float without rounding, so -32768
// reads as -1 and 20000 as 0.6103515625.
TEST_F(AudioMixerTest, SixteenBitClipsPlayAsTheirFloatValuesWouldAtAnyPitch) {
    const std::vector<int16_t> pcm = {-32768, -12345, -1, 0, 1, 777, 12345, 32767, 20000, -20000};
    std::vector<float> floats;
    for (int16_t v : pcm) floats.push_back(Pcm16ToFloat(v));
    source.clip = PcmClip(pcm);
    source.Play();
    EXPECT_EQ(Render(int(pcm.size())), floats) << "each sample reads as its value over 32768";
    for (float pitch : {0.5f, 1.37f, 2.f}) {
        std::vector<std::vector<float>> outs;
        // Both clips play with the same rate, pitch and loop, and each Play starts from the first
        // sample, so the sample format is the only difference between the two renders.
        for (auto clip : {PcmClip(pcm, 22050), MonoClip(floats, 22050)}) {
            source.clip = clip;
            source.loop = true;
            source.pitch = pitch;
            source.Play();
            outs.push_back(Render(100));
        }
        EXPECT_EQ(outs[0], outs[1]) << "pitch " << pitch;
    }
}

// The pieces add up to 300 frames. With a step of 1.37 nearly every block ends between two
// samples, so the fraction has to carry over to the next call for the results to be equal.
TEST_F(AudioMixerTest, RenderingInPiecesMatchesOneBlock) {
    source.clip = MonoClip(Ramp(37));
    source.loop = true;
    source.pitch = 1.37f;
    source.Play();
    auto whole = Render(300);
    source.Play();
    std::vector<float> pieces;
    for (int n : {1, 7, 64, 100, 128}) {
        auto part = Render(n);
        pieces.insert(pieces.end(), part.begin(), part.end());
    }
    EXPECT_EQ(pieces, whole);
}

TEST_F(AudioMixerTest, OneShotsPlayOverTheMainClipAndEnd) {
    source.clip = MonoClip(Constant(50, 0.1f));
    source.loop = true;
    source.Play();
    Render(5);
    // The one-shot's own volume scales it: 0.2 at 0.5 adds 0.1. Four frames sum to 0.25, then 0.2
    // remains until frame 10, then the main clip's 0.1 alone.
    source.PlayOneShot(MonoClip(Constant(10, 0.2f)), 0.5f);
    source.PlayOneShot(MonoClip(Constant(4, 0.05f)));
    EXPECT_EQ(source.OneShotCount(), 2u);
    auto out = Render(20);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], 0.1f + 0.1f + 0.05f) << i;
    for (int i = 4; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], 0.2f) << i;
    for (int i = 10; i < 20; ++i) EXPECT_FLOAT_EQ(out[i], 0.1f) << i;
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_TRUE(source.IsPlaying());
    // Five frames before the one-shots and 20 with them make 25, still inside the first pass of
    // the 50-sample loop.
    EXPECT_NEAR(source.Time(), 25.f / AudioMixer::SAMPLE_RATE, 1e-7) << "the main clip kept its place";
}

TEST_F(AudioMixerTest, OneShotsNeedNoMainClipAndStopEndsThem) {
    source.PlayOneShot(MonoClip(Constant(10, 0.2f)));
    // IsPlaying answers for the main clip alone; a sounding one-shot shows only in OneShotCount.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(Render(1)[0], 0.2f);

    source.clip = MonoClip(Constant(10, 0.1f));
    source.Play();
    source.PlayOneShot(MonoClip(Constant(10, 0.2f)));
    // Stop ends the main clip and the one-shots together. With no fade, the very next frame is
    // silent.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0u);
    for (float v : Render(10)) EXPECT_EQ(v, 0.f);
}

// A scene's stop ends its loop; what already sounds once plays to its end.
TEST_F(AudioMixerTest, StoppingTheMainClipLetsOneShotsPlayOut) {
    source.clip = MonoClip(Constant(100, 0.1f));
    source.loop = true;
    source.Play();
    source.PlayOneShot(MonoClip(Constant(10, 0.2f)));
    // Unlike Stop, this leaves the one-shots in place, so the count stays at 1 while IsPlaying
    // turns false.
    source.StopMain();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 1u);
    auto out = Render(12);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], 0.2f) << i;
    EXPECT_EQ(out[11], 0.f);
}

TEST_F(AudioMixerTest, DisabledSourceIsSilentAndStopped) {
    source.clip = MonoClip(Constant(100, 0.1f));
    source.loop = true;
    source.Play();
    source.PlayOneShot(MonoClip(Constant(100, 0.2f)));
    // SetEnabled(false) stops the channel and drops its one-shots, which is why enabling it again
    // stays silent until a new Play. Assigning the flag directly, as further down, does neither.
    source.SetEnabled(false);
    EXPECT_FALSE(source.enabled);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0u);
    for (float v : Render(10)) EXPECT_EQ(v, 0.f);
    source.SetEnabled(true);
    for (float v : Render(10)) EXPECT_EQ(v, 0.f) << "enabling again does not resume";

    // Switching the flag alone skips the source without moving it on.
    source.Play();
    Render(10);
    source.enabled = false;
    for (float v : Render(10)) EXPECT_EQ(v, 0.f);
    // Twenty frames have gone by since Play, but the ten rendered with the flag off do not count.
    EXPECT_NEAR(source.Time(), 10.f / AudioMixer::SAMPLE_RATE, 1e-7);
}

TEST_F(AudioMixerTest, SourceAndMasterVolumeScaleTheOutput) {
    struct Case {
        float volume, master, expected;
    };
    // Volume is clamped to 0..1 before it scales: 3 plays as 1 and gives 0.4, -1 plays as 0.
    // Source and master multiply, so two halves leave a quarter of 0.4.
    for (Case c : {Case{1, 1, 0.4f}, Case{0.5f, 1, 0.2f}, Case{0.5f, 0.5f, 0.1f}, Case{0, 1, 0},
                   Case{1, 0, 0}, Case{3, 1, 0.4f}, Case{-1, 1, 0}}) {
        source.clip = MonoClip(Constant(10, 0.4f));
        source.volume = c.volume;
        mixer.masterVolume = c.master;
        source.Play();
        EXPECT_FLOAT_EQ(Render(1)[0], c.expected) << c.volume << " x " << c.master;
    }
}

TEST_F(AudioMixerTest, PausedMixerIsSilentAndHoldsPositions) {
    source.clip = MonoClip(Ramp(100));
    source.Play();
    Render(10);
    mixer.Pause(true);
    for (float v : Render(20)) EXPECT_EQ(v, 0.f);
    mixer.Pause(false);
    // The 20 paused frames leave the position alone, so the next sample is number 10 and not
    // number 30.
    EXPECT_FLOAT_EQ(Render(1)[0], Ramp(100)[10]);
}

TEST_F(AudioMixerTest, SourcePauseHoldsAndPlayRestarts) {
    auto ramp = Ramp(100);
    source.clip = MonoClip(ramp);
    source.Play();
    Render(10);
    source.Pause();
    EXPECT_EQ(Render(5)[0], 0.f);
    source.UnPause();
    EXPECT_FLOAT_EQ(Render(1)[0], ramp[10]);
    // Play goes back to the first sample even in the middle of the clip, where UnPause goes on
    // from sample 10.
    source.Play();
    EXPECT_FLOAT_EQ(Render(1)[0], ramp[0]);
}

TEST(AudioMixerRegistration, SourcesLeaveWhenDestroyedEitherOrder) {
    AudioMixer mixer;
    auto node = std::make_unique<Node>("Speaker");
    auto& source = node->AddComponent<AudioSource>();
    source.clip = MonoClip(Constant(10, 0.1f));
    mixer.Add(source);
    // Adding the same source twice registers it once; a second entry would mix it at double level.
    mixer.Add(source);
    EXPECT_EQ(mixer.SourceCount(), 1u);
    source.Play();
    // Destroying the node takes its source out of the mixer, so the render below has no dead
    // source to read, even though it was playing.
    node.reset();
    EXPECT_EQ(mixer.SourceCount(), 0u);
    std::vector<float> out(20);
    mixer.Render(out.data(), 10);
    EXPECT_EQ(out, std::vector<float>(20, 0.f));

    Node survivor{"Survivor"};
    auto& kept = survivor.AddComponent<AudioSource>();
    {
        AudioMixer shortLived;
        shortLived.Add(kept);
        AudioMixer other;
        // Joining a second mixer leaves the first. At the end of the block both mixers go while
        // the source lives on, and its Mixer() must then be null and not point at a destroyed one.
        other.Add(kept);
        EXPECT_EQ(shortLived.SourceCount(), 0u) << "a source belongs to one mixer";
        EXPECT_EQ(kept.Mixer(), &other);
    }
    EXPECT_EQ(kept.Mixer(), nullptr);
}

TEST(AudioMixerRegistration, AttachedSourcesJoinThePlatformMixerAndClonesKeepSettingsOnly) {
    AudioMixer mixer;
    // Set before the component is added, because a source joins the platform mixer at the moment
    // it is attached.
    Platform().audio = &mixer;
    Node node{"Music"};
    auto& source = node.AddComponent<AudioSource>();
    EXPECT_EQ(source.Mixer(), &mixer);
    source.clip = MonoClip(Constant(100, 0.1f));
    source.loop = true;
    source.pitch = 1.5f;
    source.volume = 0.25f;
    source.playOnAwake = true;
    source.Play();
    source.PlayOneShot(source.clip);
    std::vector<float> out(20);
    mixer.Render(out.data(), 10);

    auto copy = node.Clone();
    // The clone is made while the platform mixer is still set, so it joins too. The pointer is
    // cleared before the first assertion that can leave the test early, since it would otherwise
    // outlive this local mixer.
    Platform().audio = nullptr;
    auto* clone = copy->GetComponent<AudioSource>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->clip, source.clip);
    EXPECT_TRUE(clone->loop);
    EXPECT_EQ(clone->pitch, 1.5f);
    EXPECT_EQ(clone->volume, 0.25f);
    EXPECT_TRUE(clone->playOnAwake);
    // The original is playing with a one-shot at this point, so these checks show that the clone
    // takes the settings and none of the playback state.
    EXPECT_FALSE(clone->IsPlaying());
    EXPECT_EQ(clone->OneShotCount(), 0u);
    EXPECT_EQ(clone->Time(), 0.f);
    EXPECT_EQ(clone->Mixer(), &mixer);
    EXPECT_EQ(mixer.SourceCount(), 2u);
    copy.reset();
    EXPECT_EQ(mixer.SourceCount(), 1u);
}
