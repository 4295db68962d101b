/*
 * Checks that sounds starting, stopping and pausing glide rather than jump, which would be heard
 * as a click. A flat signal is mixed with the mixer's own fades and limiter on, and the largest
 * difference between neighbouring frames is held against the step a full fade would take. The
 * table runs a scene, lets it settle, sets off one event and looks at the joined output. The other
 * tests follow the old voice behind a restart, a stop and a pause.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio_clips.h"
#include "core/Node.h"
#include "param_name.h"

using namespace mj;
using mj::testing::Constant;
using mj::testing::MonoClip;
using mj::testing::RenderLeft;

namespace {

constexpr float LEVEL = 0.5f;  // a flat signal: any jump in it is a click
// A glide over FADE_FRAMES moves at most this far in one frame.
constexpr float MAX_STEP = LEVEL / AudioMixer::FADE_FRAMES * 1.01f;

using Action = std::function<void(AudioSource&, AudioMixer&)>;

struct ClickCase {
    const char* name;
    Action before;  // sets the scene, then the sound settles
    Action event;
    // The output at the end of the 2000 frames after the event, when the fade is long over.
    float levelAfter;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

void Nothing(AudioSource&, AudioMixer&) {}
void Play(AudioSource& s, AudioMixer&) {
    s.Play();
}
// Pauses before anything is mixed, so the scene settles into silence and the resume is the only
// change heard.
void PauseMixer(AudioSource& s, AudioMixer& m) {
    s.Play();
    m.Pause(true);
}
void PauseSource(AudioSource& s, AudioMixer&) {
    s.Play();
    s.Pause();
}
// Writes the field itself instead of calling SetEnabled; a change made that way has to fade as
// well.
void ClearFlag(AudioSource& s, AudioMixer&) {
    s.Play();
    s.enabled = false;
}

}  // namespace

// The real mixer: fades and limiter on, as the game runs it.
class AudioFadeTest : public ::testing::Test {
  protected:
    AudioFadeTest() : source(node.AddComponent<AudioSource>()) {
        mixer.Add(source);
        source.clip = MonoClip(Constant(AudioMixer::SAMPLE_RATE * 2, LEVEL));
        // Keeps the flat signal going however much a test renders, so the clip's end never mixes
        // into the result.
        source.loop = true;
    }

    // Frames are compared with the one before, so the first frame counts as no jump by itself.
    // Callers join their buffers first, or a jump between two of them would be missed.
    float LargestJump(const std::vector<float>& out) {
        float largest = 0;
        for (size_t i = 1; i < out.size(); ++i) largest = std::max(largest, std::fabs(out[i] - out[i - 1]));
        return largest;
    }

    AudioMixer mixer;
    Node node{"Speaker"};
    // Refers into node, so it has to be declared after it: members are set up in the order of
    // their declaration.
    AudioSource& source;
};

class AudioClickFree : public AudioFadeTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(AudioClickFree, GlidesInsteadOfJumping) {
    const ClickCase& c = GetParam();
    c.before(source, mixer);
    // Also gets the scene's own fade over with, so that the event meets a steady sound.
    std::vector<float> out = RenderLeft(mixer, 2000);
    c.event(source, mixer);
    std::vector<float> after = RenderLeft(mixer, 2000);
    out.insert(out.end(), after.begin(), after.end());
    EXPECT_LE(LargestJump(out), MAX_STEP);
    EXPECT_FLOAT_EQ(out.back(), c.levelAfter);
    // Frame 1999 is the last one before the event. Were it already at the final level, an event
    // that did nothing would pass the checks above.
    EXPECT_NE(out[1999], c.levelAfter) << "the event changed the sound";
}

INSTANTIATE_TEST_SUITE_P(
    Audio, AudioClickFree,
    ::testing::Values(
        ClickCase{"LoopStarts", Nothing, Play, LEVEL},
        ClickCase{"ChannelStops", Play, [](AudioSource& s, AudioMixer&) { s.Stop(); }, 0},
        ClickCase{"SourcePauses", Play, [](AudioSource& s, AudioMixer&) { s.Pause(); }, 0},
        ClickCase{"SourceResumes", PauseSource, [](AudioSource& s, AudioMixer&) { s.UnPause(); }, LEVEL},
        ClickCase{"SwitchedOff", Play, [](AudioSource& s, AudioMixer&) { s.SetEnabled(false); }, 0},
        ClickCase{"FlagCleared", Play, [](AudioSource& s, AudioMixer&) { s.enabled = false; }, 0},
        ClickCase{"FlagSet", ClearFlag, [](AudioSource& s, AudioMixer&) { s.enabled = true; }, LEVEL},
        ClickCase{"MixerPauses", Play, [](AudioSource&, AudioMixer& m) { m.Pause(true); }, 0},
        ClickCase{"MixerResumes", PauseMixer, [](AudioSource&, AudioMixer& m) { m.Pause(false); }, LEVEL},
        ClickCase{"StoppedThenTurnedUp",
                  [](AudioSource& s, AudioMixer&) {
                      // Plays at 0.25, half of LEVEL. Turning the volume up right after the stop
                      // must not lift the voice that is fading out, and clearing loop must not cut
                      // it short.
                      s.volume = 0.5f;
                      s.Play();
                  },
                  [](AudioSource& s, AudioMixer&) {
                      s.Stop();
                      s.volume = 1;
                      s.loop = false;
                  },
                  0},
        ClickCase{"OneShotStarts", Nothing,
                  [](AudioSource& s, AudioMixer&) { s.PlayOneShot(MonoClip(Constant(5000, LEVEL))); }, LEVEL},
        ClickCase{"OneShotsStop",
                  [](AudioSource& s, AudioMixer&) { s.PlayOneShot(MonoClip(Constant(5000, LEVEL))); },
                  [](AudioSource& s, AudioMixer&) { s.Stop(); }, 0}),
    mj::testing::PrintedName());

TEST_F(AudioFadeTest, PlayAgainCrossFadesFromTheOldPlace) {
    std::vector<float> rising;
    // Climbs by only 0.00004 a frame, so a large jump must come from the restart. Frame 10000,
    // where that happens, is at 0.4.
    for (int i = 0; i < 20000; ++i) rising.push_back(float(i) / 20000 * 0.8f);
    source.clip = MonoClip(rising);
    source.loop = false;
    source.Play();
    std::vector<float> out = RenderLeft(mixer, 10000);
    source.Play();
    std::vector<float> after = RenderLeft(mixer, 1000);
    out.insert(out.end(), after.begin(), after.end());
    // The old voice at 0.4 fades out while the new one rises from 0: no drop to zero in one frame.
    EXPECT_LE(LargestJump(out), 0.4f / AudioMixer::FADE_FRAMES * 1.05f);
    // The time counts the 1000 frames since the second Play, not the 11000 mixed in all.
    EXPECT_NEAR(source.Time(), 1000.f / AudioMixer::SAMPLE_RATE, 1e-6) << "the new voice is the main one";
}

TEST_F(AudioFadeTest, StoppedSoundsStopCountingAtOnceAndFadeOutBehind) {
    source.Play();
    source.PlayOneShot(MonoClip(Constant(5000, 0.1f)));
    RenderLeft(mixer, 1000);
    source.Stop();
    // Asked before anything more is mixed: the fading rest no longer counts as playing.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0u);
    // A change shows in the output only after LATENCY_FRAMES, and the fade comes on top; ten more
    // frames make sure the last one lies behind it.
    std::vector<float> tail = RenderLeft(mixer, AudioMixer::FADE_FRAMES + AudioMixer::LATENCY_FRAMES + 10);
    // Ten frames into the fade. The two sounds add up to 0.5 + 0.1 = 0.6, so more than half of
    // that must still be heard.
    EXPECT_GT(tail[AudioMixer::LATENCY_FRAMES + 10], 0.3f) << "still fading";
    EXPECT_EQ(tail.back(), 0.f);
}

TEST_F(AudioFadeTest, PausesHoldOnceFadedOut) {
    source.Play();
    RenderLeft(mixer, 1000);
    // Three ways to pause, tried in turn on the same playing source.
    for (auto pause : {Action([](AudioSource&, AudioMixer&m) { m.Pause(true); }),
                       Action([](AudioSource&s, AudioMixer&) { s.Pause(); }),
                       Action([](AudioSource&s, AudioMixer&) { s.enabled = false; })}) {
        float before = source.Time();
        pause(source, mixer);
        // Longer than the fade, so the time read next is where the source comes to rest.
        RenderLeft(mixer, 500);
        float faded = source.Time();
        EXPECT_NEAR(faded - before, float(AudioMixer::FADE_FRAMES - 1) / AudioMixer::SAMPLE_RATE, 1e-6)
            << "it moves on only while fading";
        RenderLeft(mixer, 500);
        EXPECT_EQ(source.Time(), faded);
        // Undoes all three, as the loop does not know which one it ran, and then lets the sound
        // rise fully before the next turn.
        mixer.Pause(false);
        source.UnPause();
        source.enabled = true;
        RenderLeft(mixer, 1000);
    }
}
