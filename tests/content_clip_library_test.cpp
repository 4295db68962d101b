/*
 * Pins down how clips are found by name, decoded and cached, and how a clip whose sound comes
 * later is filled in place. The library tests write small WAV files into a temporary assets folder
 * and open a library on it, with or without a list of late names. The playback tests use no
 * library: they wire a late clip, a source and a mixer together, render frames into a buffer and
 * judge by its loudness. Sound arrives through Deliver, and the pointer taken before that call is
 * the one examined afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio_clips.h"
#include "content/ClipLibrary.h"
#include "content/LateClips.h"
#include "content/LoadContext.h"
#include "content_temp_assets.h"
#include "core/Node.h"

using namespace mj;

namespace {

// Mono 16-bit PCM with the given samples.
std::string Wav(const std::vector<int16_t>& samples, int rate = 22050) {
    // WAV numbers are little-endian, so the lowest byte goes first: 22050 is 0x5622 and becomes 22
    // 56 00 00.
    auto u32 = [](uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return s;
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    std::string data;
    // The cast keeps the two's complement bits: -16384 becomes 0xC000, written as 00 C0.
    for (int16_t s : samples) data += u16(static_cast<uint16_t>(s));
    // PCM format, one channel, frame rate, bytes per second, bytes per frame, bits per sample.
    // Together they are 16 bytes, the chunk size written below; another channel count or sample
    // width would change several of them at once.
    std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    // The RIFF size counts what follows it, so it is taken after the body is complete. Four
    // samples are 8 bytes of data and make a body of 44.
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(ContentClipLibrary, LoadsOnFirstUseAndCaches) {
    mj::testing::TempAssets assets;
    assets.Write("sounds/Pop.wav", Wav({0, 16384, -16384, 0}));
    assets.Write("sounds/Broken.wav", "RIFF nonsense");

    ClipLibrary clips(assets.PathOf("sounds"));
    EXPECT_TRUE(clips.Has("Broken"));  // only decoded when asked for
    auto pop = clips.Get("Pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->name, "Pop");
    EXPECT_EQ(pop->FrameCount(), 4u);
    // Compares pointers: the second call must hand out the same clip, not an equal one decoded
    // again.
    EXPECT_EQ(clips.Get("Pop"), pop);
    // An unknown name gives null, while a file that is there but can not be decoded throws, so
    // callers can tell the two apart.
    EXPECT_EQ(clips.Get("Whoosh"), nullptr);
    EXPECT_THROW(clips.Get("Broken"), ContentError);
}

TEST(ContentClipLibrary, DuplicateNameNamesBothFiles) {
    mj::testing::TempAssets assets;
    assets.Write("sounds/ui/Tap.wav", Wav({0}));
    assets.Write("sounds/game/Tap.wav", Wav({0}));
    // Caught by hand because the message is examined too. Names ignore the subfolder, so the clash
    // already shows when the library is built.
    try {
        ClipLibrary clips(assets.PathOf("sounds"));
        FAIL() << "duplicate accepted";
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("ui/Tap.wav"), std::string::npos) << message;
        EXPECT_NE(message.find("game/Tap.wav"), std::string::npos) << message;
    }
}

// A clip rendered after the start is known by name from the beginning, so a scene binds to it, and
// every holder shares the one clip that later gets its sound.
TEST(ContentClipLibrary, LateClipIsFoundByNameAndFilledInPlace) {
    mj::testing::TempAssets assets;
    assets.Write("sounds/Pop.wav", Wav({0, 16384}));
    auto late = std::make_shared<LateClips>(std::vector<std::string>{"Music", "Click"});
    ClipLibrary clips(assets.PathOf("sounds"), late);

    EXPECT_TRUE(clips.Has("Music"));
    EXPECT_FALSE(clips.Has("Whoosh"));
    // The late names went in as Music, Click; they come back merged with the file's name in
    // alphabetical order.
    EXPECT_EQ(clips.Names(), (std::vector<std::string>{"Click", "Music", "Pop"}));
    auto music = clips.Get("Music");
    ASSERT_TRUE(music) << "a clip still to come is bound like any other";
    EXPECT_EQ(music->name, "Music");
    EXPECT_EQ(music->FrameCount(), 0u);
    EXPECT_FALSE(late->Ready("Music"));
    EXPECT_EQ(clips.Get("Music"), music);

    AudioClip sound = *mj::testing::PcmClip({1, 2, 3}, 22050);
    EXPECT_TRUE(late->Deliver("Music", sound));
    EXPECT_TRUE(late->Ready("Music"));
    EXPECT_EQ(music->FrameCount(), 3u) << "the holder's clip now has the sound";
    EXPECT_EQ(music->sampleRate, 22050);
    // Filling in the sound must leave the clip's own name alone.
    EXPECT_EQ(music->name, "Music");
    EXPECT_EQ(clips.Get("Music"), music);

    EXPECT_FALSE(late->Deliver("Music", *mj::testing::PcmClip({9}))) << "a clip gets its sound once";
    EXPECT_EQ(music->FrameCount(), 3u);
    EXPECT_FALSE(late->Deliver("Whoosh", sound)) << "no such clip";
    EXPECT_FALSE(late->Deliver("Click", AudioClip{})) << "an empty sound is no delivery";
    // A refused delivery leaves the clip waiting.
    EXPECT_FALSE(late->Ready("Click"));
}

TEST(ContentClipLibrary, LateClipNamedLikeAFileIsADuplicate) {
    mj::testing::TempAssets assets;
    assets.Write("sounds/Click.wav", Wav({0}));
    auto late = std::make_shared<LateClips>(std::vector<std::string>{"Click"});
    try {
        ClipLibrary clips(assets.PathOf("sounds"), late);
        FAIL() << "duplicate accepted";
    } catch (const ContentError& e) {
        // The clash is between a file and a late name, so there is one path to report.
        EXPECT_NE(std::string(e.what()).find("Click.wav"), std::string::npos) << e.what();
    }
}

// A channel asked to play a clip before its sound arrived stays silent, also after it arrives (a sound
// never starts late); asked again, it plays.
class LateClipPlayback : public ::testing::Test {
  protected:
    LateClipPlayback() : source(node.AddComponent<AudioSource>()) {
        mixer.Add(source);
        // Fading and limiting are switched off so that the sum in Loudness comes from the clip
        // itself.
        mixer.fadeFrames = 0;
        mixer.limit = false;
    }

    // Sum of the magnitudes of the next frames.
    float Loudness(int frames = 64) {
        // Two floats per frame, so 64 frames need 128. They start at zero, and magnitudes are
        // summed because positive and negative samples would cancel out.
        std::vector<float> out(size_t(frames) * 2, 0.f);
        mixer.Render(out.data(), frames);
        float sum = 0;
        for (float v : out) sum += std::abs(v);
        return sum;
    }

    void Deliver() {
        // The level is constant, so whichever stretch is rendered is not silent. A failed ASSERT
        // leaves this helper, not the test that called it.
        ASSERT_TRUE(late.Deliver("Beep", *mj::testing::MonoClip(mj::testing::Constant(4000, 0.5f))));
    }

    // Members are built in the order declared: late must come before clip, which asks it for the
    // pointer, and node before source, which is a component created on it.
    LateClips late{{"Beep"}};
    std::shared_ptr<const AudioClip> clip = late.Get("Beep");
    AudioMixer mixer;
    Node node{"Speaker"};
    AudioSource& source;
};

TEST_F(LateClipPlayback, OneShotIsSilentBeforeItsSoundAndNeverStartsLate) {
    source.PlayOneShot(clip);
    EXPECT_EQ(Loudness(), 0.f);
    Deliver();
    EXPECT_EQ(Loudness(), 0.f) << "the shot asked for before the sound came does not start now";
    source.PlayOneShot(clip);
    EXPECT_GT(Loudness(), 0.f);
}

TEST_F(LateClipPlayback, LoopIsSilentBeforeItsSoundAndNeverStartsLate) {
    source.clip = clip;
    source.loop = true;
    source.Play();
    // Play on a clip without sound does not count as playing, so no loop is left pending for the
    // delivery to wake.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Loudness(), 0.f);
    Deliver();
    EXPECT_EQ(Loudness(), 0.f) << "the loop asked for before the sound came does not start now";
    EXPECT_FALSE(source.IsPlaying());
    // The clip is not assigned again: the source still holds the same object, which now has its
    // sound.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Loudness(), 0.f);
    EXPECT_GT(Loudness(8000), 0.f) << "and loops on past its length";
}

}  // namespace
