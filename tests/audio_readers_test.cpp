/*
 * Checks how JSON data turns into an AudioSource on a node, through the readers that
 * RegisterAudioReaders sets up. Read runs one object through them and returns the resulting
 * component. The tests cover a full object, an object with only its type, and values that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animphys_load_context.h"
#include "audio/AudioReaders.h"
#include "audio/AudioSource.h"

using namespace mj;
using nlohmann::json;

namespace {

class ClipContext : public test_support::FakeLoadContext {
  public:
    std::shared_ptr<const AudioClip> GetClip(std::string_view name) override {
        // Only "theme" resolves, and to a clip with a name but no samples, which is enough to tell
        // whether the right one was attached.
        if (name != "theme") Fail("unknown clip \"" + std::string(name) + "\"");
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(name);
        return clip;
    }
};

}  // namespace

class AudioReaders : public ::testing::Test {
  protected:
    AudioReaders() { RegisterAudioReaders(readers); }

    AudioSource& Read(const json& data) {
        test_support::ReadComponent(readers, node, data, ctx);
        auto* source = node.GetComponent<AudioSource>();
        // Throws because gtest's ASSERT macros cannot be used in a function that returns a value,
        // and returning would dereference null.
        if (!source) throw std::logic_error("no source was added");
        return *source;
    }

    ComponentReaders readers;
    ClipContext ctx;
    Node node{"Sound"};
};

TEST_F(AudioReaders, ReadsEveryField) {
    // Each value differs from its default, so a field the reader skipped would show.
    auto& s = Read(json::parse(R"({"type": "audio_source", "clip": "theme", "loop": true, "pitch": 1.5,
                                   "volume": 0.4, "enabled": false, "playOnAwake": true})"));
    ASSERT_NE(s.clip, nullptr);
    EXPECT_EQ(s.clip->name, "theme");
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.pitch, 1.5f);
    EXPECT_FLOAT_EQ(s.volume, 0.4f);
    EXPECT_FALSE(s.enabled);
    EXPECT_TRUE(s.playOnAwake);
    EXPECT_FALSE(s.IsPlaying()) << "starting is the game's call";
}

TEST_F(AudioReaders, DefaultsToAnEmptyEnabledChannel) {
    auto& s = Read({{"type", "audio_source"}});
    EXPECT_EQ(s.clip, nullptr);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.pitch, 1.f);
    EXPECT_EQ(s.volume, 1.f);
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.playOnAwake);
}

TEST_F(AudioReaders, BadValuesFailWithTheLoaderContext) {
    // An unknown clip, volumes on both sides of 0..1, a pitch of zero, two wrong types and a
    // misspelt key, which must be refused and not ignored.
    const std::vector<std::string> cases = {
        R"({"type": "audio_source", "clip": "nope"})",      R"({"type": "audio_source", "volume": 1.5})",
        R"({"type": "audio_source", "volume": -0.1})",      R"({"type": "audio_source", "pitch": 0})",
        R"({"type": "audio_source", "loop": "yes"})",       R"({"type": "audio_source", "clip": 3})",
        R"({"type": "audio_source", "playonawake": true})",
    };
    for (const auto& text : cases) {
        // A new node for each case, so nothing added by one can affect the next.
        Node fresh{"Sound"};
        try {
            test_support::ReadComponent(readers, fresh, json::parse(text), ctx);
            ADD_FAILURE() << text << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
    }
}
