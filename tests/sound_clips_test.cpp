/*
 * Measures the generated sound files themselves and holds them against their recipes and the
 * game's code. The clip names come from the game's effect enum, with the music added, and lead to
 * a WAV file and a recipe each. ReadWav decodes the file, the recipe names a role, and the role
 * table gives the loudness to aim for. The SoundClip tests judge each clip alone; the others
 * compare clips with one another, with the music as it is played, or with a table of lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ClipReport.h"
#include "RoleTable.h"
#include "param_name.h"
#include "shell/SFXType.h"

namespace {

// The game's own effect catalogue, in the order it indexes the clips.
const std::vector<std::string> CATALOGUE = [] {
    std::vector<std::string> names;
    // The position in the list is the enum value, so comparing the order file with it checks the
    // indexing too.
    for (int i = 0; i < mj::SFX_TYPE_COUNT; ++i) names.push_back(mj::SFXTypeName(mj::SFXType(i)));
    return names;
}();

// Decides which clips are judged as loops; a test below holds this list against the loop flag in
// the recipes.
const std::vector<std::string> LOOPS = {"MetalStep", "RocketEngine1", "SpaceShuttleStands", "Step1", "Music"};

// The samples are interleaved and scaled to run from -1 to just under 1. All fields stay zero or
// empty when the file could not be read.
struct Wav {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    // For a file that was not read this is 0 / 0, which gives NaN, and NaN fails both limits of
    // the length test.
    double Seconds() const { return double(Frames()) / sampleRate; }
    float At(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
};

// Reads a little-endian number by starting at its highest byte: 44 AC becomes 0xAC44, which is
// 44100. The cast to uint8_t matters where char is signed, since a byte such as AC would otherwise
// set all the upper bits.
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
    // Walks the chunks after the 12-byte header; each has a 4-byte name and a 4-byte size before
    // its body. Unknown chunks are stepped over. The format chunk has to come before the data,
    // because bits is 0 until then and the data would be skipped.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = Le(bytes, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            wav.channels = int(Le(bytes, body + 2, 2));
            wav.sampleRate = int(Le(bytes, body + 4, 4));
            wav.bits = int(Le(bytes, body + 14, 2));
        } else if (id == "data" && wav.bits == 16) {
            // Stops at the chunk's stated end or the file's real end, whichever comes first, and
            // drops an odd last byte.
            for (size_t i = body; i + 1 < body + size && i + 1 < bytes.size(); i += 2) {
                // The cast to int16_t restores the sign: 0xFFFF becomes -1, not 65535.
                wav.samples.push_back(float(int16_t(Le(bytes, i, 2))) / 32768.0f);
            }
        }
        // RIFF pads chunks to an even length, so a body of 5 bytes takes up 6. Without this the
        // next header would be read one byte off.
        at = body + size + (size & 1);
    }
    return wav;
}

std::string ClipPath(const std::string& name) {
    return std::string(MJ_GENERATED_SOUNDS_DIR) + "/" + name + ".wav";
}

// The catalogue holds only effects, so the music is added to a copy here.
std::vector<std::string> AllClips() {
    auto all = CATALOGUE;
    all.push_back("Music");
    return all;
}

bool IsLoop(const std::string& name) {
    return std::find(LOOPS.begin(), LOOPS.end(), name) != LOOPS.end();
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return nlohmann::json::parse(in);
}

std::string RecipesDir() {
    return std::string(MJ_ASSETS_DIR) + "/sounds/recipes";
}

nlohmann::json RecipeOf(const std::string& name) {
    return ReadJson(RecipesDir() + "/" + name + ".json");
}

// Read once, on first use. A missing or bad role file therefore throws inside the test that asks
// for it, not while the program starts.
const mj::sfx::RoleTable& Roles() {
    static const mj::sfx::RoleTable roles = mj::sfx::RoleTable::ReadFile(RecipesDir() + "/roles.json");
    return roles;
}

// The music channel's volume in the sound scene: the music is heard that much quieter.
double MusicChannelVolume() {
    nlohmann::json scene = ReadJson(std::string(MJ_ASSETS_DIR) + "/scene/sound.json");
    for (const auto& child : scene.at("nodes").at(0).at("children")) {
        // Takes the volume from the channel's first component; with none given the channel plays
        // at full volume.
        if (child.at("name") == "Music") return child.at("components").at(0).value("volume", 1.0);
    }
    throw std::runtime_error("no Music channel in sound.json");
}

// Ordinary one-shots lie within this of their common level, at most under it.
constexpr double ONE_SHOT_SPREAD = 2.0;
// Loudness lost through a 300 Hz high-pass, about a tablet's speaker.
constexpr double SMALL_SPEAKER_LOSS = 6.0;

// A type of its own lets PrintTo give the bare name, where a plain string would be printed in
// quotes.
struct ClipCase {
    std::string name;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ClipCase> ClipCases() {
    std::vector<ClipCase> cases;
    for (const std::string& name : AllClips()) cases.push_back({name});
    return cases;
}

}  // namespace

TEST(SoundCatalogue, OrderFileListsTheClipsInTheOrderTheGameIndexes) {
    std::ifstream in(std::string(MJ_ASSETS_DIR) + "/sounds/recipes/order.json");
    ASSERT_TRUE(in) << "order.json missing";
    // Whole lists are compared, so a missing, extra or swapped name fails.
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

TEST(SoundCatalogue, TheClipsTheGameLoopsAreLoopRecipes) {
    for (const std::string& name : AllClips()) {
        // A recipe that says nothing about looping counts as a one-shot. Equality catches both a
        // looped clip without the flag and a flag on a clip the list does not name.
        EXPECT_EQ(RecipeOf(name).value("loop", false), IsLoop(name)) << name;
    }
}

// Each rendered clip as the measuring tool hears it, beside what its recipe's role asks for.
class SoundClip : public ::testing::TestWithParam<ClipCase> {
  protected:
    // The assertion guards the measuring below, and since it fails fatally in SetUp, GoogleTest
    // skips the test body. The role has to be read before the target that is looked up with it.
    void SetUp() override {
        Wav wav = ReadWav(ClipPath(Name()));
        ASSERT_FALSE(wav.samples.empty()) << Name();
        report = mj::soundcheck::Examine(wav.samples, wav.channels, wav.sampleRate);
        role = mj::sfx::RoleOf(RecipeOf(Name()));
        target = Roles().Target(role);
    }

    const std::string& Name() const { return GetParam().name; }
    // The role decides which of the clip's loudness figures counts, integrated or momentary
    // maximum.
    double Measured() const { return mj::sfx::Pick(report.loudness, target.measure); }

    mj::soundcheck::ClipReport report;
    std::string role;
    mj::sfx::LoudnessTarget target;
};

TEST_P(SoundClip, HasNoClickNoFullScaleAndNoOvershoot) {
    // A loop is judged where its end meets its start, a one-shot at its two ends, so the wrong
    // kind would report the wrong clicks.
    auto kind = IsLoop(Name()) ? mj::soundcheck::ClipKind::Loop : mj::soundcheck::ClipKind::OneShot;
    EXPECT_EQ(mj::soundcheck::Faults(report, kind), std::vector<std::string>{});
}

TEST_P(SoundClip, SitsAtItsRolesLoudness) {
    // A clip may only fall short where the -1 dBTP ceiling holds it back, and then by little.
    EXPECT_LE(Measured(), target.lufs + 0.3) << role;
    // The window is lopsided: a target of -17 accepts anything from -19 to -16.7.
    EXPECT_GE(Measured(), target.lufs - ONE_SHOT_SPREAD) << role;
}

TEST_P(SoundClip, CarriesOnASmallSpeaker) {
    EXPECT_LT(report.loudness.momentaryMax - report.smallSpeaker.momentaryMax, SMALL_SPEAKER_LOSS);
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundClip, ::testing::ValuesIn(ClipCases()), mj::testing::PrintedName());

TEST(SoundRoles, SuccessesAreTheLoudestAndWrongOrLoseNeverOutdoesOne) {
    std::map<std::string, std::vector<double>> byRole;
    for (const std::string& name : CATALOGUE) {
        Wav wav = ReadWav(ClipPath(name));
        byRole[mj::sfx::RoleOf(RecipeOf(name))].push_back(
            mj::sfx::MeasureLoudness(wav.samples, wav.channels, wav.sampleRate).momentaryMax);
    }
    // Indexing the map with a missing role would add an empty list, and the minimum taken from it
    // next would not exist.
    ASSERT_EQ(byRole.count("success"), 1u);
    double quietestSuccess = *std::min_element(byRole["success"].begin(), byRole["success"].end());
    for (const auto& [role, levels] : byRole) {
        if (role == "success") continue;
        // Compares the loudest clip of each other role with the quietest success and asks for more
        // than 1 dB between them, so no pair of clips can break the order.
        EXPECT_LT(*std::max_element(levels.begin(), levels.end()), quietestSuccess - 1) << role;
    }
    double gentlest = *std::max_element(byRole["gentle"].begin(), byRole["gentle"].end());
    EXPECT_LT(gentlest, *std::min_element(byRole["effect"].begin(), byRole["effect"].end()));
}

TEST(SoundRoles, EffectsStandSixToTenDecibelsOverTheMusicAsItPlays) {
    Wav music = ReadWav(ClipPath("Music"));
    // A volume is a factor on the amplitude, so in decibels it is added: a volume of 0.5 would
    // lower the music by about 6 dB. The music counts with its integrated level, the effects with
    // their loudest moment.
    double heard = mj::sfx::MeasureLoudness(music.samples, music.channels, music.sampleRate).integrated +
                   mj::sfx::DecibelsOf(MusicChannelVolume());
    for (const std::string& name : CATALOGUE) {
        if (mj::sfx::RoleOf(RecipeOf(name)) != "effect") continue;
        Wav wav = ReadWav(ClipPath(name));
        double over =
            mj::sfx::MeasureLoudness(wav.samples, wav.channels, wav.sampleRate).momentaryMax - heard;
        EXPECT_GE(over, 6) << name;
        EXPECT_LE(over, 10) << name;
    }
}

// For the launch, 19 units at 3 a second take 6.3 s, and with the 0.4 s before the rise that makes
// about 6.7 s, inside the limits of 6.2 and 7.2.
TEST(SoundLengths, ClipsLastAboutAsLongAsTheirUse) {
    struct Case {
        std::string name;
        double min, max;
    };
    // The launch ends with the lift-off: the rocket rises after 0.4 s and climbs about 19 units
    // from the pad, 3 a second.
    const std::vector<Case> cases = {
        {"Music", 30, 60},           {"MetalStep", 0.8, 1.2}, {"Step1", 0.7, 0.9},
        {"RocketEngine1", 1.8, 2.2}, {"Elevator", 1.2, 1.8},  {"FillFuel", 1.2, 1.8},
        {"Stream", 1.2, 1.8},        {"TowerMove", 1.2, 1.8}, {"SpaceShuttleStartAndFlight", 6.2, 7.2},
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
            // Jingles may differ in length, so only the part both have is compared.
            size_t n = std::min(jingles[a].samples.size(), jingles[b].samples.size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i) {
                ab += double(jingles[a].samples[i]) * jingles[b].samples[i];
                aa += double(jingles[a].samples[i]) * jingles[a].samples[i];
                bb += double(jingles[b].samples[i]) * jingles[b].samples[i];
            }
            // The correlation divided by both energies: 1 for the same wave at any volume, near 0
            // for unrelated ones. The absolute value also catches a copy turned upside down. Four
            // jingles make six pairs, and each must stay under 0.5.
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.5)
                << "Success" << a + 1 << " vs Success" << b + 1;
        }
    }
}
