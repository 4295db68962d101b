/*
 * Writes stereo frames into an AudioRing and checks what comes out when it wraps, runs dry or is
 * paused. A write takes what fits and returns that count, while a read covers its full request and
 * glides to silence when it has nothing to play. Most tests use one flat level, so a change in the
 * output can come only from a glide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/AudioRing.h"

using namespace mj;

namespace {

constexpr float LEVEL = 0.5f;
// The change per frame of a straight glide between LEVEL and zero, with one percent for rounding.
constexpr float MAX_STEP = LEVEL / AudioRing::GLIDE_FRAMES * 1.01f;

void WriteFlat(AudioRing& ring, int frames) {
    std::vector<float> s(size_t(frames) * 2, LEVEL);
    ring.Write(s.data(), frames);
}

std::vector<float> ReadLeft(AudioRing& ring, int frames) {
    std::vector<float> s(size_t(frames) * 2);
    ring.Read(s.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) left.push_back(s[2 * size_t(f)]);
    return left;
}

// Takes the sample heard just before the block, so the seam is measured too: from 0, the samples
// 0.1 and 0.5 give 0.4.
float LargestJump(float from, const std::vector<float>& out) {
    float largest = 0;
    for (float v : out) {
        largest = std::max(largest, std::fabs(v - from));
        from = v;
    }
    return largest;
}

}  // namespace

TEST(AudioRing, PlaysFramesInOrderAndTakesOnlyWhatFits) {
    AudioRing ring(8);
    std::vector<float> s;
    for (int i = 0; i < 12; ++i) s.insert(s.end(), {float(i), -float(i)});
    EXPECT_EQ(ring.Write(s.data(), 12), 8);
    EXPECT_EQ(ring.Level(), 8);
    std::vector<float> out(10);
    ring.Read(out.data(), 5);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 1, -1, 2, -2, 3, -3, 4, -4}));
    // Three frames are left after reading five, so four more fit. Offset 16 is frame 8, where the
    // first write was cut off.
    EXPECT_EQ(ring.Write(s.data() + 16, 4), 4) << "the ring wraps";
    ring.Read(out.data(), 5);
    EXPECT_EQ(out, (std::vector<float>{5, -5, 6, -6, 7, -7, 8, -8, 9, -9}));
    EXPECT_EQ(ring.Underruns(), 0);
}

TEST(AudioRing, RunningDryGlidesOutIsCountedAndGlidesBackIn) {
    AudioRing ring(4096);
    // Reading the empty ring first leaves it silent, so the first sound has to glide in from zero.
    std::vector<float> before = ReadLeft(ring, 256);
    EXPECT_EQ(ring.Underruns(), 0) << "nothing was written yet";
    WriteFlat(ring, 1000);
    std::vector<float> out = ReadLeft(ring, 1500);
    EXPECT_EQ(out[999], LEVEL);
    EXPECT_EQ(out.back(), 0.f);
    EXPECT_EQ(ring.Underruns(), 1);
    // 1500 frames were asked for and 1000 were there; the next read of 512 brings the total to
    // 1012.
    EXPECT_EQ(ring.MissingFrames(), 500);
    ReadLeft(ring, 512);
    EXPECT_EQ(ring.Underruns(), 1) << "one stall is one dry spell, however many reads it lasts";
    EXPECT_EQ(ring.MissingFrames(), 1012);
    WriteFlat(ring, 1000);
    std::vector<float> back = ReadLeft(ring, 1000);
    EXPECT_EQ(back.back(), LEVEL);
    out.insert(out.end(), back.begin(), back.end());
    EXPECT_LE(LargestJump(0, out), MAX_STEP);
}

TEST(AudioRing, PauseGlidesOutHoldsWhatWaitsAndResumes) {
    AudioRing ring(4096);
    WriteFlat(ring, 3000);
    std::vector<float> out = ReadLeft(ring, 500);
    ring.SetPaused(true);
    std::vector<float> paused = ReadLeft(ring, 1000);
    EXPECT_EQ(paused.back(), 0.f);
    int held = ring.Level();
    // The glide out still consumes frames, and after it the level must stand still.
    EXPECT_EQ(held, 3000 - 500 - AudioRing::GLIDE_FRAMES) << "only the glide was played";
    ReadLeft(ring, 1000);
    EXPECT_EQ(ring.Level(), held);
    EXPECT_EQ(ring.Underruns(), 0);
    ring.SetPaused(false);
    std::vector<float> resumed = ReadLeft(ring, 500);
    EXPECT_EQ(resumed.back(), LEVEL);
    out.insert(out.end(), paused.begin(), paused.end());
    out.insert(out.end(), resumed.begin(), resumed.end());
    // Starts from LEVEL because this ring was never read while empty and so begins at full level.
    EXPECT_LE(LargestJump(LEVEL, out), MAX_STEP);
}
