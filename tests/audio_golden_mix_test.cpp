#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "audio_clips.h"
#include "core/Node.h"

// The offline mix (headless runs, --audio-out) must not change by a single bit when the mixer's
// insides do: each story below plays the game's kind of sound through the game's settings (fades and
// limiter on) and its 16-bit output and the channel's answers are hashed against a recorded value.

using namespace mj;
using mj::testing::MonoClip;

namespace {

std::shared_ptr<AudioClip> Tone(int frames, float hz, float level, int rate = AudioMixer::SAMPLE_RATE) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i)
        s.push_back(level * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / float(rate)));
    return MonoClip(s, rate);
}

std::shared_ptr<AudioClip> Stereo(int frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->channels = 2;
    for (int i = 0; i < frames; ++i) {
        clip->pcm.push_back(int16_t((i * 37) % 20000 - 10000));
        clip->pcm.push_back(int16_t((i * 91) % 30000 - 15000));
    }
    return clip;
}

class Story {
  public:
    Story() {
        for (auto& node : _nodes) {
            node = std::make_unique<Node>("Channel");
            auto& s = node->AddComponent<AudioSource>();
            mixer.Add(s);
        }
    }

    AudioSource& S(size_t i) { return *_nodes[i]->GetComponent<AudioSource>(); }
    void Drop(size_t i) { _nodes[i].reset(); }
    bool Has(size_t i) const { return _nodes[i] != nullptr; }

    // Mixes in uneven blocks, as a device and a frame clock would, and folds in what it heard.
    void Play(int frames) {
        const int blocks[] = {1470, 512, 333, 1024, 7};
        while (frames > 0) {
            int n = std::min(frames, blocks[_block++ % 5]);
            std::vector<float> out(size_t(n) * 2);
            mixer.Render(out.data(), n);
            for (float v : out) Fold(uint16_t(Pcm16FromFullScale(v)));
            frames -= n;
        }
        for (size_t i = 0; i < _nodes.size(); ++i) {
            if (!Has(i)) continue;
            Fold(S(i).IsPlaying() ? 1 : 0);
            Fold(uint32_t(S(i).OneShotCount()));
            Fold(uint32_t(std::lround(double(S(i).Time()) * 1e6)));
        }
    }

    uint64_t Hash() const { return _hash; }
    AudioMixer mixer;

  private:
    void Fold(uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            _hash ^= (v >> (8 * b)) & 0xff;
            _hash *= 1099511628211ull;
        }
    }

    std::vector<std::unique_ptr<Node>> _nodes = std::vector<std::unique_ptr<Node>>(3);
    uint64_t _hash = 14695981039346656037ull;
    int _block = 0;
};

struct GoldenCase {
    const char* name;
    std::function<void(Story&)> play;
    uint64_t hash;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

// Looping music under loud overlapping effects (the limiter works), a pitch glide, volume changes.
void MusicUnderEffects(Story& s) {
    s.S(0).clip = Tone(30000, 220, 0.6f);
    s.S(0).loop = true;
    s.S(0).volume = 0.8f;
    s.S(0).Play();
    s.Play(5000);
    for (int i = 0; i < 6; ++i) {
        s.S(1).PlayOneShot(Tone(4000 + 900 * i, 660 + 40.f * float(i), 0.9f), 1.f - 0.1f * float(i));
        s.S(1).pitch = 0.8f + 0.1f * float(i);
        s.Play(1500);
    }
    s.S(2).clip = Stereo(6000);
    s.S(2).Play();
    for (int i = 0; i < 10; ++i) {
        s.S(0).pitch = 1.f + 0.05f * float(i);
        s.S(0).volume = 0.8f - 0.07f * float(i);
        s.Play(900);
    }
    s.mixer.masterVolume = 0.5f;
    s.Play(4000);
}

// Restarts leave tails that fade on their own settings; a stopped loop lets its one-shots ring out.
void StopsAndRestarts(Story& s) {
    s.S(0).clip = Tone(20000, 330, 0.5f, 22050);
    s.S(0).loop = true;
    s.S(0).Play();
    s.Play(3000);
    s.S(0).pitch = 1.3f;
    s.S(0).Play();
    s.S(0).volume = 0.4f;
    s.Play(2000);
    s.S(0).PlayOneShot(Tone(8000, 990, 0.5f));
    s.S(0).StopMain();
    s.Play(2500);
    s.S(0).clip = Tone(3000, 440, 0.7f);
    s.S(0).loop = false;
    s.S(0).Play();
    s.Play(4000);  // runs out
    s.S(0).SetTime(0.01f);
    s.Play(500);
    s.S(0).Play();
    s.Play(700);
    s.S(0).SetTime(0.02f);
    s.S(1).PlayOneShot(Tone(9000, 550, 0.6f));
    s.S(1).PlayOneShot(Tone(9000, 560, 0.6f), 0.5f);
    s.Play(1000);
    s.S(1).Stop();
    s.S(0).Stop();
    s.Play(3000);
}

// Pauses of a channel and of the mixer, the enabled flag alone and switching a channel off.
void PausesAndSwitches(Story& s) {
    s.S(0).clip = Tone(40000, 300, 0.5f);
    s.S(0).loop = true;
    s.S(0).Play();
    s.S(1).clip = Tone(40000, 450, 0.4f);
    s.S(1).Play();
    s.Play(2000);
    s.S(0).Pause();
    s.Play(1200);
    s.S(0).UnPause();
    s.mixer.Pause(true);
    s.Play(1500);
    s.mixer.Pause(false);
    s.Play(1500);
    s.S(1).enabled = false;
    s.Play(800);
    s.S(1).enabled = true;
    s.S(2).PlayOneShot(Tone(5000, 700, 0.5f));
    s.Play(900);
    s.S(2).SetEnabled(false);
    s.S(2).PlayOneShot(Tone(5000, 700, 0.5f));
    s.Play(600);
    s.S(2).SetEnabled(true);
    s.S(2).PlayOneShot(Tone(5000, 720, 0.5f));
    s.S(0).Pause();
    s.S(0).Play();  // a new start is not paused
    s.Play(3000);
}

// A channel goes while its sound fades; a copy joins and plays on its own.
void ChannelsComeAndGo(Story& s) {
    s.S(0).clip = Tone(20000, 250, 0.5f);
    s.S(0).loop = true;
    s.S(0).Play();
    s.S(1).clip = Tone(20000, 500, 0.5f);
    s.S(1).Play();
    s.Play(1000);
    s.S(1).Stop();
    s.Play(100);
    s.Drop(1);
    s.Play(1000);
    auto copy = s.S(0).GetNode()->Clone();
    auto& clone = *copy->GetComponent<AudioSource>();
    clone.pitch = 1.5f;
    clone.Play();
    s.Play(2000);
    s.S(0).Stop();
    s.Play(2000);
}

class GoldenMix : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenMix, TheOfflineMixIsTheRecordedOneBitForBit) {
    Story story;
    GetParam().play(story);
    EXPECT_EQ(story.Hash(), GetParam().hash) << "hash 0x" << std::hex << story.Hash();
}

INSTANTIATE_TEST_SUITE_P(
    Audio, GoldenMix,
    ::testing::Values(GoldenCase{"MusicUnderEffects", MusicUnderEffects, 0x510fbe552b00c296ull},
                      GoldenCase{"StopsAndRestarts", StopsAndRestarts, 0xad0a5c5f8779a79dull},
                      GoldenCase{"PausesAndSwitches", PausesAndSwitches, 0x414b5ef560fac477ull},
                      GoldenCase{"ChannelsComeAndGo", ChannelsComeAndGo, 0x1ae46190de5fafaaull}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
