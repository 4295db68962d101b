#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/SFXType.h"
#include "sound_seam.h"

namespace {

// The game's own effect catalogue, in the order it indexes the clips.
const std::vector<std::string> CATALOGUE = [] {
    std::vector<std::string> names;
    for (int i = 0; i < mj::SFX_TYPE_COUNT; ++i) names.push_back(mj::SFXTypeName(mj::SFXType(i)));
    return names;
}();

const std::vector<std::string> LOOPS = {"MetalStep", "RocketEngine1", "SpaceShuttleStands", "Step1", "Music"};

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return double(Frames()) / sampleRate; }
    float At(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
};

uint32_t Le(const std::string& bytes, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// Enough of RIFF for our own 16-bit PCM output; anything else leaves bits at 0.
Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = Le(bytes, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            wav.channels = int(Le(bytes, body + 2, 2));
            wav.sampleRate = int(Le(bytes, body + 4, 4));
            wav.bits = int(Le(bytes, body + 14, 2));
        } else if (id == "data" && wav.bits == 16) {
            for (size_t i = body; i + 1 < body + size && i + 1 < bytes.size(); i += 2) {
                wav.samples.push_back(float(int16_t(Le(bytes, i, 2))) / 32768.0f);
            }
        }
        at = body + size + (size & 1);
    }
    return wav;
}

std::string ClipPath(const std::string& name) {
    return std::string(MJ_GENERATED_SOUNDS_DIR) + "/" + name + ".wav";
}

std::vector<std::string> AllClips() {
    auto all = CATALOGUE;
    all.push_back("Music");
    return all;
}

bool IsLoop(const std::string& name) {
    return std::find(LOOPS.begin(), LOOPS.end(), name) != LOOPS.end();
}

}  // namespace

TEST(SoundCatalogue, OrderFileListsTheClipsInTheOrderTheGameIndexes) {
    std::ifstream in(std::string(MJ_ASSETS_DIR) + "/sounds/recipes/order.json");
    ASSERT_TRUE(in) << "order.json missing";
    EXPECT_EQ(nlohmann::json::parse(in).get<std::vector<std::string>>(), CATALOGUE);
}

TEST(SoundCatalogue, EveryClipIsGeneratedAs16BitPcmAt44100) {
    for (const std::string& name : AllClips()) {
        Wav wav = ReadWav(ClipPath(name));
        EXPECT_EQ(wav.bits, 16) << name;
        EXPECT_EQ(wav.sampleRate, 44100) << name;
        EXPECT_GT(wav.Frames(), 0u) << name;
        if (name != "Music") {
            EXPECT_EQ(wav.channels, 1) << name << " effects are mono";
        }
    }
}

TEST(SoundLevels, ClipsAreAudibleNormalisedAndNotClipping) {
    for (const std::string& name : AllClips()) {
        Wav wav = ReadWav(ClipPath(name));
        ASSERT_FALSE(wav.samples.empty()) << name;
        double peak = 0, power = 0;
        size_t fullScale = 0;
        for (float x : wav.samples) {
            peak = std::max(peak, double(std::fabs(x)));
            power += double(x) * x;
            if (std::fabs(x) > 0.995f) ++fullScale;
        }
        double rms = std::sqrt(power / double(wav.samples.size()));
        EXPECT_GT(rms, 0.03) << name << " is nearly silent";
        EXPECT_NEAR(peak, 0.891, 0.03) << name << " peak should sit near -1 dBFS";
        EXPECT_EQ(fullScale, 0u) << name << " clips";
    }
}

TEST(SoundLevels, OneShotsStartAndEndAtRest) {
    for (const std::string& name : CATALOGUE) {
        if (IsLoop(name)) continue;
        Wav wav = ReadWav(ClipPath(name));
        ASSERT_GT(wav.Frames(), 2u) << name;
        EXPECT_LT(std::fabs(wav.samples.front()), 0.01f) << name << " starts with a click";
        EXPECT_LT(std::fabs(wav.samples.back()), 0.01f) << name << " ends with a click";
    }
}

TEST(SoundLoops, LastSampleJoinsTheFirstLikeAnyNeighbours) {
    for (const std::string& name : LOOPS) {
        Wav wav = ReadWav(ClipPath(name));
        ASSERT_GT(wav.Frames(), 2u) << name;
        for (int c = 0; c < wav.channels; ++c) {
            EXPECT_LE(mj::soundtest::SeamJumpRatio(wav.samples, size_t(wav.channels), size_t(c)), 2.0)
                << name << " channel " << c;
        }
    }
}

TEST(SoundLengths, ClipsLastAboutAsLongAsTheirUse) {
    struct Case {
        std::string name;
        double min, max;
    };
    const std::vector<Case> cases = {
        {"Music", 30, 60},           {"MetalStep", 0.8, 1.2}, {"Step1", 0.7, 0.9},
        {"RocketEngine1", 1.8, 2.2}, {"Elevator", 1.2, 1.8},  {"FillFuel", 1.2, 1.8},
        {"Stream", 1.2, 1.8},        {"TowerMove", 1.2, 1.8}, {"SpaceShuttleStartAndFlight", 3.5, 4.5},
        {"Success1", 0.3, 1.5},      {"Success2", 0.3, 1.5},  {"Success3", 0.3, 1.5},
        {"Success4", 0.3, 1.5},      {"Victory1", 2, 3},      {"Victory2", 2, 3},
        {"Victory3", 2, 3},          {"Click", 0.01, 0.2},    {"DotBeep", 0.03, 0.3},
    };
    for (const Case& c : cases) {
        double seconds = ReadWav(ClipPath(c.name)).Seconds();
        EXPECT_GE(seconds, c.min) << c.name;
        EXPECT_LE(seconds, c.max) << c.name;
    }
}

TEST(SoundJingles, SuccessJinglesAreMutuallyDifferent) {
    std::vector<Wav> jingles;
    for (int i = 1; i <= 4; ++i) jingles.push_back(ReadWav(ClipPath("Success" + std::to_string(i))));
    for (size_t a = 0; a < jingles.size(); ++a) {
        for (size_t b = a + 1; b < jingles.size(); ++b) {
            size_t n = std::min(jingles[a].samples.size(), jingles[b].samples.size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i) {
                ab += double(jingles[a].samples[i]) * jingles[b].samples[i];
                aa += double(jingles[a].samples[i]) * jingles[a].samples[i];
                bb += double(jingles[b].samples[i]) * jingles[b].samples[i];
            }
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.5)
                << "Success" << a + 1 << " vs Success" << b + 1;
        }
    }
}
