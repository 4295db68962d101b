/*
 * Drives AudioMixer through MixOnDevice as a sound card's callback would, and checks what the game
 * side sees before and after Update. Calls on a source reach the mixing side with the next mix,
 * while its answers (places, ended sounds, voices let go) come back only with the next Update, so
 * the order of the two calls matters in these tests. The first tests do both on one thread to fix
 * that order, then a real second thread mixes alongside. The last test puts an AudioDeviceFeed in
 * front of the mixer to check its pause.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "audio/AudioDeviceFeed.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio/VoiceMixer.h"
#include "audio_clips.h"
#include "core/Node.h"

// The mixer as the sound card runs it: the card's callback mixes (MixOnDevice) and the game thread
// only calls and, once a frame, Updates.

using namespace mj;
using mj::testing::Constant;
using mj::testing::MonoClip;
using mj::testing::Ramp;

namespace {

constexpr int BLOCK = 512;

// Mixes without an Update, so a test can look at the game side before the answers are taken in.
std::vector<float> MixOnDevice(AudioMixer& mixer, int frames = BLOCK) {
    std::vector<float> out(size_t(frames) * 2);
    mixer.MixOnDevice(out.data(), frames);
    return out;
}

// The offline way. Tests read new counts right after it with no Update of their own, which they
// cannot do after MixOnDevice.
std::vector<float> Render(AudioMixer& mixer, int frames = BLOCK) {
    std::vector<float> out(size_t(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

// Compares with exact zero, so even the faint rest of a fade would count as sound.
bool Silent(const std::vector<float>& out) {
    for (float v : out)
        if (v != 0) return false;
    return true;
}

class DeviceMix : public ::testing::Test {
  protected:
    DeviceMix() {
        // With no fades and no limiter the output is the plain sum of the samples, which lets the
        // tests compare exact values, such as 0.25 + 0.25 = 0.5 in the very first frame.
        mixer.fadeFrames = 0;
        mixer.limit = false;
        // The first test mixes before it calls Update itself and already expects unfaded sound, so
        // the settings have to be passed on here.
        mixer.Update();
    }

    // The source belongs to its node and the node to the list. The list holds pointers, so the
    // returned reference stays good while the list grows and ends when the node is erased.
    AudioSource& NewSource() {
        nodes.push_back(std::make_unique<Node>("Speaker"));
        auto& s = nodes.back()->AddComponent<AudioSource>();
        mixer.Add(s);
        return s;
    }

    // Declared before the nodes so that it is destroyed after them: the sources go while their
    // mixer still exists.
    AudioMixer mixer;
    std::vector<std::unique_ptr<Node>> nodes;
};

}  // namespace

TEST_F(DeviceMix, AnswersComeBackWithTheNextUpdate) {
    AudioSource& s = NewSource();
    // 612 frames: the first block takes 512 and the source goes on playing, the second runs out
    // after the last 100.
    s.clip = MonoClip(Constant(BLOCK + 100, 0.25f));
    s.Play();
    s.PlayOneShot(MonoClip(Constant(100, 0.25f)));
    EXPECT_EQ(MixOnDevice(mixer)[0], 0.5f) << "the card's first buffer after the call has the sound";
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.OneShotCount(), 1u) << "nothing changes on the game side before its update";
    EXPECT_EQ(s.Time(), 0.f);
    mixer.Update();
    EXPECT_TRUE(s.IsPlaying());
    // The one-shot's 100 frames ended inside the first block, but only the Update makes that
    // known.
    EXPECT_EQ(s.OneShotCount(), 0u);
    EXPECT_FLOAT_EQ(s.Time(), float(BLOCK) / AudioMixer::SAMPLE_RATE);
    MixOnDevice(mixer);
    mixer.Update();
    EXPECT_FALSE(s.IsPlaying());
}

// The game side answers at once for what it just asked, whatever an older answer says.
TEST_F(DeviceMix, AnOldAnswerNeverUndoesANewerCall) {
    AudioSource& s = NewSource();
    s.clip = MonoClip(Ramp(BLOCK * 4));
    s.Play();
    MixOnDevice(mixer);  // answers "playing, 512 frames in"
    s.SetTime(0.001f);
    mixer.Update();
    EXPECT_FLOAT_EQ(s.Time(), 0.001f) << "the answer was about the voice before the new place";
    s.StopMain();
    // Makes the answer to the stop, which is still waiting when Play is called. Taken at face
    // value in the Update below, it would end the new start.
    MixOnDevice(mixer);
    s.Play();
    mixer.Update();
    EXPECT_TRUE(s.IsPlaying()) << "the stop's answer came before the new start";
    EXPECT_EQ(s.Time(), 0.f);
}

TEST_F(DeviceMix, TheCardHearsWhatAnOfflineRenderWouldForTheSameCalls) {
    AudioMixer offline;
    offline.fadeFrames = 0;
    offline.limit = false;
    std::vector<std::unique_ptr<Node>> offlineNodes;
    // Run once for each mixer with its own list of nodes, so the two sides share no source or clip
    // and get the same calls step by step.
    auto script = [](AudioMixer& m, std::vector<std::unique_ptr<Node>>& speakers, int step) {
        if (step == 0) {
            for (int i = 0; i < 2; ++i) {
                speakers.push_back(std::make_unique<Node>("Speaker"));
                m.Add(speakers.back()->AddComponent<AudioSource>());
            }
            auto& music = *speakers[0]->GetComponent<AudioSource>();
            music.clip = MonoClip(Ramp(3000, 1.f / 4000));
            music.loop = true;
            music.Play();
        }
        auto& music = *speakers[0]->GetComponent<AudioSource>();
        auto& sfx = *speakers[1]->GetComponent<AudioSource>();
        music.pitch = 1 + 0.1f * float(step % 4);
        // Falls on steps 1, 4 and 7. The 700 frames outlast a block of 441, so a shot carries over
        // into the next step.
        if (step % 3 == 1) sfx.PlayOneShot(MonoClip(Constant(700, 0.2f)), 0.5f);
        if (step == 5) music.Stop();
        if (step == 6) music.Play();
        if (step == 7) m.masterVolume = 0.5f;
    };
    for (int step = 0; step < 10; ++step) {
        script(offline, offlineNodes, step);
        script(mixer, nodes, step);
        // Comes before the mix so that this step's changes of pitch and volume are in the block
        // being compared. The offline side needs no such call, as Render does both.
        mixer.Update();
        EXPECT_EQ(MixOnDevice(mixer, 441), Render(offline, 441)) << "step " << step;
    }
}

// A source and its clip dropped on the game thread while the card still mixes the voice: the
// clip stays alive until the mixing side has let the voice go.
TEST_F(DeviceMix, ADroppedSourceAndClipLiveUntilTheMixingSideLetsGo) {
    AudioSource& s = NewSource();
    auto clip = MonoClip(Constant(50000, 0.25f));
    std::weak_ptr<AudioClip> watch = clip;
    s.PlayOneShot(clip);
    // Drops the test's own hold, so from here on the weak pointer shows whether the audio code
    // still keeps the clip.
    clip.reset();
    MixOnDevice(mixer);
    nodes.clear();
    mixer.Update();
    EXPECT_FALSE(watch.expired()) << "the card has not yet heard of the removal";
    // This mix is the first to hear of the removal. The voice has most of its 50000 frames left,
    // so silence means it was cut, not that it ran out.
    EXPECT_TRUE(Silent(MixOnDevice(mixer)));
    // The clip is given up once the mixing side's release has come back through this Update.
    mixer.Update();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(mixer.SourceCount(), 0u);
}

TEST_F(DeviceMix, MoreCallsInAFrameThanTheQueueHoldsAllArriveInOrder) {
    AudioSource& s = NewSource();
    auto ramp = Ramp(5000);
    s.clip = MonoClip(ramp);
    s.Play();
    // The last turn has i = 2999, so frame 2999 is asked for last. Its value, 3000 / 256 or about
    // 11.7, gets through unchanged because the limiter is off.
    for (int i = 0; i < 3000; ++i) s.SetTime(float(i % 4000) / AudioMixer::SAMPLE_RATE);
    // Makes sure the calls really went past the queue's room; otherwise the check below would
    // prove nothing about it.
    EXPECT_GT(mixer.Overflows(), 0);
    auto out = Render(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], ramp[2999]) << "the last place asked for is where it plays from";
}

// Past the fixed tables a start is dropped, never a crash, and the room comes back.
TEST_F(DeviceMix, FullTablesDropNewSoundsUntilRoomComesBack) {
    AudioSource& s = NewSource();
    auto shot = MonoClip(Constant(100, 0.001f));
    // The 20 starts beyond the table are dropped at once, which the count shows before anything is
    // mixed.
    for (int i = 0; i < VoiceMixer::MAX_VOICES + 20; ++i) s.PlayOneShot(shot);
    EXPECT_EQ(s.OneShotCount(), size_t(VoiceMixer::MAX_VOICES));
    // One block of 512 frames outlasts every 100-frame shot, so all voices end and are free again.
    Render(mixer);
    EXPECT_EQ(s.OneShotCount(), 0u);
    s.PlayOneShot(shot);
    EXPECT_EQ(s.OneShotCount(), 1u);

    // Counts from 1 because s already holds a channel. After the loop all are taken, and the
    // source made next gets none.
    for (int i = 1; i < VoiceMixer::MAX_CHANNELS; ++i) NewSource();
    AudioSource& extra = NewSource();
    extra.PlayOneShot(MonoClip(Constant(100, 0.5f)));
    EXPECT_EQ(extra.OneShotCount(), 0u) << "no channel was left for it";
    // Takes the first source the loop made, which holds a channel; neither s in front nor the one
    // without a channel at the back would do.
    nodes.erase(nodes.begin() + 1);
    // The channel is free for a new source only after the mixing side has let it go, so a mix has
    // to come between.
    Render(mixer);
    AudioSource& late = NewSource();
    late.PlayOneShot(MonoClip(Constant(100, 0.5f)));
    EXPECT_EQ(late.OneShotCount(), 1u) << "a channel let go is used again";
}

// The game thread plays, stops and drops sources while a real second thread mixes. Under
// ThreadSanitizer and AddressSanitizer this shows the two sides share only the queues.
TEST(DeviceMixThreads, TheGameThreadAndTheCardsThreadShareOnlyTheQueues) {
    AudioMixer mixer;
    std::atomic<bool> stop{false};
    std::thread card([&] {
        std::vector<float> out(size_t(BLOCK) * 2);
        while (!stop.load()) mixer.MixOnDevice(out.data(), 64);
    });
    // A fixed seed repeats the same calls in every run; only how the two threads interleave
    // differs.
    std::mt19937 random(11);
    std::vector<std::unique_ptr<Node>> nodes;
    std::weak_ptr<AudioClip> anyClip;
    for (int frame = 0; frame < 3000; ++frame) {
        // Refilled before a source is picked, so the list is never empty and the remainder below
        // never divides by zero.
        if (nodes.size() < 6) {
            nodes.push_back(std::make_unique<Node>("Speaker"));
            mixer.Add(nodes.back()->AddComponent<AudioSource>());
        }
        auto& s = *nodes[random() % nodes.size()]->GetComponent<AudioSource>();
        // At least one frame long, so no clip is empty.
        auto clip = MonoClip(Constant(int(random() % 3000) + 1, 0.1f));
        anyClip = clip;
        switch (random() % 6) {
            case 0:
                s.clip = clip;
                s.loop = random() % 2;
                s.Play();
                break;
            case 1:
                s.PlayOneShot(clip);
                break;
            case 2:
                s.Stop();
                break;
            case 3:
                s.pitch = float(random() % 20) / 10;
                break;
            case 4:
                nodes.erase(nodes.begin() + std::ptrdiff_t(random() % nodes.size()));
                break;
            default:
                mixer.Pause(random() % 2);
                break;
        }
        mixer.Update();
    }
    // The sources go while the card's thread still mixes. Then stop is set, without which join
    // would wait forever, and only after the join may this thread mix, so that two threads never
    // do so at once.
    nodes.clear();
    stop = true;
    card.join();
    Render(mixer);  // the card's thread is gone: the rest of the round here
    EXPECT_TRUE(anyClip.expired()) << "every voice came back with its clip";
}

// The app's pause: the card goes on asking, gets a glide to silence, then silence, and the voices
// hold their place until the resume glides back in.
TEST(DeviceFeed, PauseGlidesOutHoldsTheVoicesAndResumes) {
    constexpr float LEVEL = 0.5f;
    AudioMixer mixer;
    Node node{"Speaker"};
    auto& s = node.AddComponent<AudioSource>();
    mixer.Add(s);
    s.clip = MonoClip(Constant(AudioMixer::SAMPLE_RATE, LEVEL));
    s.Play();
    mixer.Update();
    AudioDeviceFeed feed(mixer);
    std::vector<float> heard;
    // Adds the left channel to one long record, so jumps at the border of two buffers are found
    // too, and Updates so that the source's time is current after each call.
    auto fill = [&](int frames) {
        std::vector<float> out(size_t(frames) * 2);
        feed.Fill(out.data(), frames);
        for (int f = 0; f < frames; ++f) heard.push_back(out[2 * size_t(f)]);
        mixer.Update();
    };
    fill(1000);
    feed.SetPaused(true);
    fill(1000);
    EXPECT_EQ(heard.back(), 0.f);
    // Taken after the glide has ended, since the voice still moves on while the sound sinks.
    float held = s.Time();
    fill(2000);
    EXPECT_EQ(s.Time(), held) << "nothing moves on while paused";
    feed.SetPaused(false);
    fill(1000);
    EXPECT_FLOAT_EQ(heard.back(), LEVEL);
    float largest = 0;
    for (size_t i = 1; i < heard.size(); ++i) largest = std::max(largest, std::fabs(heard[i] - heard[i - 1]));
    EXPECT_LE(largest, LEVEL / AudioDeviceFeed::GLIDE_FRAMES * 1.01f) << "no click at either end";
}
