#include <gtest/gtest.h>

#include <string>

#include "CheerMix.h"
#include "ClipReport.h"
#include "Distortion.h"
#include "audio/AudioMixer.h"

namespace {

using namespace mj::soundcheck;

std::shared_ptr<mj::AudioClip> Clip(const std::string& name) {
    return mj::AudioClip::LoadWav(std::string(MJ_GENERATED_SOUNDS_DIR) + "/" + name + ".wav");
}

// The mix as played, and a quiet copy that no stage of the mixer bends, to compare it with.
struct Heard {
    ClipReport report;
    double distortion = 0;
};

Heard Hear(CheerMix mix) {
    std::vector<float> loud = Render(mix);
    mix.masterVolume = 0.01f;
    std::vector<float> clean = Render(mix);
    return {Examine(loud, mj::AudioMixer::CHANNELS, mj::AudioMixer::SAMPLE_RATE),
            DistortionBelowSignal(loud, clean, mj::AudioMixer::CHANNELS)};
}

constexpr double AUDIBLE_DISTORTION_DB = 30;

}  // namespace

TEST(SoundMix, OneSuccessOverTheMusicPlaysClean) {
    CheerMix mix;
    mix.jingle = Clip("Success1");
    mix.music = Clip("Music");
    mix.voices = 1;
    Heard heard = Hear(mix);
    EXPECT_EQ(heard.report.fullScaleShare, 0);
    EXPECT_GE(heard.distortion, AUDIBLE_DISTORTION_DB);
}

// The school's moment of joy: nine jingles in one frame, brought under the ceiling by the limiter.
TEST(SoundMix, NineSuccessesInOneFrameOverTheMusicStayCleanAndUnderFullScale) {
    CheerMix mix;
    mix.jingle = Clip("Success1");
    mix.music = Clip("Music");
    Heard heard = Hear(mix);
    EXPECT_EQ(heard.report.fullScaleShare, 0);
    EXPECT_LE(heard.report.truePeakDb, 0);
    EXPECT_GE(heard.distortion, AUDIBLE_DISTORTION_DB);
}
