#include <gtest/gtest.h>

#include <cstdint>

#include "audio/AudioClip.h"
#include "content/ClipLibrary.h"
#include "content/LoadContext.h"
#include "content_temp_assets.h"

using namespace mj;

namespace {

// Mono 16-bit PCM with the given samples.
std::string Wav(const std::vector<int16_t>& samples, int rate = 22050) {
    auto u32 = [](uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return s;
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    std::string data;
    for (int16_t s : samples) data += u16(static_cast<uint16_t>(s));
    std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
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
    EXPECT_EQ(clips.Get("Pop"), pop);
    EXPECT_EQ(clips.Get("Whoosh"), nullptr);
    EXPECT_THROW(clips.Get("Broken"), ContentError);
}

TEST(ContentClipLibrary, DuplicateNameNamesBothFiles) {
    mj::testing::TempAssets assets;
    assets.Write("sounds/ui/Tap.wav", Wav({0}));
    assets.Write("sounds/game/Tap.wav", Wav({0}));
    try {
        ClipLibrary clips(assets.PathOf("sounds"));
        FAIL() << "duplicate accepted";
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("ui/Tap.wav"), std::string::npos) << message;
        EXPECT_NE(message.find("game/Tap.wav"), std::string::npos) << message;
    }
}

}  // namespace
