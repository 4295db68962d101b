/*
 * Checks the loading and writing of WAV files against bytes the tests put together themselves.
 * Small helpers build the format fields, the chunks and the RIFF wrapper as strings; a test saves
 * the result in its own TempAssets folder, loads it with AudioClip::LoadWav and compares the
 * samples. Well-formed files go through two parameterized suites, one reading samples as floats
 * and one comparing the stored 16-bit values exactly, while broken files must throw an error that
 * names their path. The writer tests go the other way: WavWriter makes the file, LoadWav reads it
 * back, and the header sizes are checked in the raw bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/WavWriter.h"
#include "content_temp_assets.h"
#include "param_name.h"

using namespace mj;

namespace {

// Puts out the low bytes of v, least significant first, and drops the higher ones: Le(0x8000, 2)
// gives 00 80.
std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
}

// The size field counts the body without its padding. "odd" gets size 3 and one zero byte after
// it, 12 bytes in all, so the next chunk starts at an even offset.
std::string Chunk(const std::string& tag, const std::string& body) {
    std::string c = tag + Le(uint32_t(body.size()), 4) + body;
    if (body.size() % 2) c.push_back('\0');
    return c;
}

// The cases fill this by position, so the order of the fields matters: {1, 2, 22050, 16} is code,
// channels, rate, bits.
struct Fmt {
    int code = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int blockAlign = -1;  // computed when negative
};

std::string FmtBody(const Fmt& f) {
    // Bytes in one frame: 2 channels of 16 bits give 4. A case sets blockAlign itself to declare a
    // value that does not follow from the other fields.
    int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
    return Le(uint32_t(f.code), 2) + Le(uint32_t(f.channels), 2) + Le(uint32_t(f.rate), 4) +
           Le(uint32_t(f.rate * align), 4) + Le(uint32_t(align), 2) + Le(uint32_t(f.bits), 2);
}

std::string Riff(const std::string& chunks) {
    // The RIFF size covers the four bytes of "WAVE" and the chunks, but not the eight bytes before
    // them.
    return "RIFF" + Le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string Wav(const Fmt& f, const std::string& data) {
    return Riff(Chunk("fmt ", FmtBody(f)) + Chunk("data", data));
}

std::string FloatBytes(std::vector<float> values) {
    std::string s(values.size() * 4, '\0');
    // Copies the floats in the machine's own byte order, which matches the file's on a
    // little-endian machine.
    std::memcpy(s.data(), values.data(), s.size());
    return s;
}

struct FormatCase {
    const char* label;
    Fmt fmt;
    std::string data;
    std::vector<float> expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.label;
}

}  // namespace

class AudioWavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AudioWavFormats, DecodesToFloats) {
    const FormatCase& c = GetParam();
    mj::testing::TempAssets dir;
    dir.Write("clip.wav", Wav(c.fmt, c.data));
    auto clip = AudioClip::LoadWav(dir.PathOf("clip.wav"));
    EXPECT_EQ(clip->channels, c.fmt.channels);
    EXPECT_EQ(clip->sampleRate, c.fmt.rate);
    ASSERT_EQ(clip->SampleCount(), c.expected.size());
    // The tolerance is far below one 16-bit step (1/32768, about 0.00003), so a sample off by a
    // single step fails.
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->Sample(i), c.expected[i], 1e-6) << i;
}

// 8-bit samples are unsigned with silence at 0x80: 0xC0 is 192, and (192 - 128) / 128 = 0.5. Wider
// ones are signed, so 0xC00000 in 24 bits is -0.5. The 8-bit strings need their explicit length,
// as they begin with a zero byte that would otherwise end them.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioWavFormats,
    ::testing::Values(
        FormatCase{"pcm8_mono", {1, 1, 8000, 8}, std::string("\x00\x80\xC0", 3), {-1.f, 0.f, 0.5f}},
        FormatCase{"pcm16_stereo",
                   {1, 2, 22050, 16},
                   Le(0x8000, 2) + Le(0x4000, 2) + Le(0xC000, 2) + Le(0, 2),
                   {-1.f, 0.5f, -0.5f, 0.f}},
        FormatCase{"pcm24_mono",
                   {1, 1, 44100, 24},
                   Le(0x800000, 3) + Le(0x400000, 3) + Le(0xC00000, 3),
                   {-1.f, 0.5f, -0.5f}},
        FormatCase{"pcm32_stereo", {1, 2, 48000, 32}, Le(0x80000000u, 4) + Le(0x40000000u, 4), {-1.f, 0.5f}},
        // Kept as 16 bits: full scale becomes the top 16-bit step.
        FormatCase{"float32_mono",
                   {3, 1, 44100, 32},
                   FloatBytes({-0.25f, 1.f, 0.125f}),
                   {-0.25f, 32767.f / 32768, 0.125f}}),
    mj::testing::PrintedName());

namespace {

struct PcmCase {
    const char* label;
    Fmt fmt;
    std::string data;
    std::vector<int16_t> expected;
};

void PrintTo(const PcmCase& c, std::ostream* os) {
    *os << c.label;
}

}  // namespace

// Clips are kept as 16-bit PCM: other depths round to the nearest step and clamp at full scale.
class AudioWavToPcm16 : public ::testing::TestWithParam<PcmCase> {};

TEST_P(AudioWavToPcm16, RoundsAndClamps) {
    const PcmCase& c = GetParam();
    mj::testing::TempAssets dir;
    dir.Write("clip.wav", Wav(c.fmt, c.data));
    auto clip = AudioClip::LoadWav(dir.PathOf("clip.wav"));
    // Compared exactly, without a tolerance, since rounding is what these cases are about.
    EXPECT_EQ(clip->pcm, c.expected);
    EXPECT_TRUE(clip->samples.empty());
}

// One 16-bit step is 256 in 24 bits and 65536 in 32 bits. Halves round upwards: 0x80 is 0.5 and
// becomes 1, while 0xFFFF80 is -0.5 and becomes 0. Just past the half, 0xFFFF7F is -129/256 and
// becomes -1. The highest 24-bit value would round to 32768, which does not fit, so it stays at
// 32767.
INSTANTIATE_TEST_SUITE_P(
    Audio, AudioWavToPcm16,
    ::testing::Values(
        PcmCase{"pcm16_kept_as_is",
                {1, 1, 8000, 16},
                Le(0x8000, 2) + Le(0xFFFF, 2) + Le(0, 2) + Le(1, 2) + Le(0x7FFF, 2),
                {-32768, -1, 0, 1, 32767}},
        PcmCase{
            "pcm8_exact", {1, 1, 8000, 8}, std::string("\x00\x7F\x81\xFF", 4), {-32768, -256, 256, 32512}},
        PcmCase{"pcm24_rounds_to_nearest",
                {1, 1, 8000, 24},
                Le(0x7F, 3) + Le(0x80, 3) + Le(0x17F, 3) + Le(0xFFFF80, 3) + Le(0xFFFF7F, 3),
                {0, 1, 1, 0, -1}},
        PcmCase{
            "pcm24_full_scale_clamps", {1, 2, 8000, 24}, Le(0x7FFFFF, 3) + Le(0x800000, 3), {32767, -32768}},
        PcmCase{"pcm32_rounds_and_clamps",
                {1, 1, 8000, 32},
                Le(0x7FFF, 4) + Le(0x8000, 4) + Le(0x7FFFFFFFu, 4) + Le(0x80000000u, 4),
                {0, 1, 32767, -32768}},
        PcmCase{"float_in_range_rounds",
                {3, 1, 8000, 32},
                FloatBytes({0.25f, -0.5f, 0.4f / 32768, 0.6f / 32768, -0.6f / 32768}),
                {8192, -16384, 0, 1, -1}},
        PcmCase{"float_beyond_full_scale_clamps",
                {3, 1, 8000, 32},
                FloatBytes({1.f, 1.5f, -1.f, -2.f, INFINITY, -INFINITY}),
                {32767, 32767, -32768, -32768, 32767, -32768}},
        PcmCase{
            "float_nan_is_silence", {3, 2, 8000, 32}, FloatBytes({std::nanf(""), -std::nanf("")}), {0, 0}}),
    mj::testing::PrintedName());

TEST(AudioWav, SkipsUnknownChunksAndReadsExtensibleFormat) {
    Fmt f{0xFFFE, 1, 16000, 16};
    // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are the real code.
    std::string ext = FmtBody(f) + Le(22, 2) + Le(16, 2) + Le(4, 4) + Le(1, 2) + std::string(14, '\x01');
    // The three-byte LIST body comes before the format on purpose: a reader that forgets the
    // padding byte looks for the next tag one byte too early. The last chunk shows that data need
    // not end the file.
    std::string bytes = Riff(Chunk("LIST", "odd") + Chunk("fmt ", ext) + Chunk("fact", Le(2, 4)) +
                             Chunk("data", Le(0x4000, 2) + Le(0xC000, 2)) + Chunk("junk", "x"));
    mj::testing::TempAssets dir;
    dir.Write("ext.wav", bytes);
    auto clip = AudioClip::LoadWav(dir.PathOf("ext.wav"));
    ASSERT_EQ(clip->SampleCount(), 2u);
    EXPECT_FLOAT_EQ(clip->Sample(0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1), -0.5f);
    // The clip is named after its file, without folder or extension.
    EXPECT_EQ(clip->name, "ext");
}

TEST(AudioWav, MalformedFilesThrowNamingThePath) {
    // Four bytes: two mono frames or one stereo frame of 16 bits.
    const std::string pcm = Le(0, 2) + Le(0, 2);
    // The label also becomes the file name. "twelve_bits" gives its block size by hand because 12
    // / 8 would come out as 1; "block_mismatch" declares 2 bytes where 16-bit stereo needs 4;
    // "partial_frame" has 6 bytes, one and a half frames; "data_past_end" promises 100 bytes and
    // holds 4.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not_riff", "RIFX" + Le(4, 4) + "WAVE"},
        {"not_wave", Riff("").replace(8, 4, "AVI ")},
        {"no_fmt", Riff(Chunk("data", pcm))},
        {"no_data", Riff(Chunk("fmt ", FmtBody({})))},
        {"short_fmt", Riff(Chunk("fmt ", FmtBody({}).substr(0, 12)) + Chunk("data", pcm))},
        {"data_past_end", Riff(Chunk("fmt ", FmtBody({}))) + "data" + Le(100, 4) + pcm},
        {"three_channels", Wav({1, 3, 8000, 16}, std::string(6, '\0'))},
        {"twelve_bits", Wav({1, 1, 8000, 12, 2}, pcm)},
        {"float64", Wav({3, 1, 8000, 64}, std::string(8, '\0'))},
        {"block_mismatch", Wav({1, 2, 8000, 16, 2}, pcm)},
        {"partial_frame", Wav({1, 2, 8000, 16}, pcm + "\x01\x02")},
        {"zero_rate", Wav({1, 1, 0, 16}, pcm)},
    };
    mj::testing::TempAssets dir;
    for (const auto& [label, bytes] : cases) {
        std::string path = dir.PathOf(std::string(label) + ".wav");
        dir.Write(std::string(label) + ".wav", bytes);
        try {
            AudioClip::LoadWav(path);
            ADD_FAILURE() << label << " was accepted";
        } catch (const std::runtime_error& e) {
            // An exception of another type is not caught here and fails the test as well.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << label << ": " << e.what();
        }
    }
    EXPECT_THROW(AudioClip::LoadWav(dir.PathOf("missing.wav")), std::runtime_error);
}

TEST(AudioWavWriter, WritesStereoPcmThatReadsBack) {
    mj::testing::TempAssets dir;
    std::string path = dir.PathOf("out.wav");
    const std::vector<float> first = {0.f, 0.5f, -0.5f, 1.f};
    const std::vector<float> second = {2.f, -3.f};  // clamped
    {
        WavWriter writer(path, 44100);
        // The count is in stereo frames, not floats: four values make two frames, and the next
        // call adds the third.
        writer.Append(first.data(), 2);
        writer.Append(second.data(), 1);
        EXPECT_EQ(writer.FramesWritten(), 3u);
    }  // destruction closes and fixes the sizes
    auto clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 44100);
    const std::vector<float> expected = {0.f, 0.5f, -0.5f, 1.f, 1.f, -1.f};
    ASSERT_EQ(clip->SampleCount(), expected.size());
    // Allows one step of error, as 1.0 reads back as 32767/32768 at best.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip->Sample(i), expected[i], 1.0 / 32767) << i;

    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header, then 3 frames of 2 channels with 2 bytes each. The RIFF size at offset 4
    // must therefore be 48, and the data size at offset 40 must be 12.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(bytes.substr(4, 4), Le(uint32_t(bytes.size() - 8), 4)) << "RIFF size";
    EXPECT_EQ(bytes.substr(40, 4), Le(12, 4)) << "data size";
}

// A second Close does no harm, and a frame appended after the first one must not reach the file.
// The constructor itself reports a folder that does not exist.
TEST(AudioWavWriter, CloseIsFinalAndUnwritablePathThrows) {
    mj::testing::TempAssets dir;
    std::string path = dir.PathOf("out.wav");
    WavWriter writer(path);
    const float frame[2] = {0.25f, 0.25f};
    writer.Append(frame, 1);
    writer.Close();
    writer.Append(frame, 1);  // ignored once closed
    writer.Close();
    EXPECT_EQ(AudioClip::LoadWav(path)->FrameCount(), 1u);
    EXPECT_THROW(WavWriter(dir.PathOf("no/such/folder/out.wav")), std::runtime_error);
}
