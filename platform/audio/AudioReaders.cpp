/*
 * Turns two kinds of scene JSON object into components on a node: a single audio source and an
 * ordered clip table. RegisterAudioReaders enters both functions in the loader's table by name.
 * Each one checks the allowed keys first, then adds its component and fills it, resolving clip
 * names through the load context.
 */
#include "AudioReaders.h"

#include "AudioSource.h"
#include "ClipList.h"
#include "content/JsonRead.h"
#include "content/KeyCheck.h"

namespace mj {

namespace {

using nlohmann::json;

void ReadSource(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(data, {"type", "clip", "loop", "pitch", "volume", "enabled", "playOnAwake"}, ctx,
              "audio_source key");
    auto& source = node.AddComponent<AudioSource>();
    std::string clipName = json_read::String(data, "clip", "", ctx);
    // A missing or empty name leaves the clip null, which Play() treats as nothing to sound.
    if (!clipName.empty()) source.clip = ctx.GetClip(clipName);
    source.loop = json_read::Bool(data, "loop", false, ctx);
    source.pitch = json_read::Float(data, "pitch", 1, ctx);
    source.volume = json_read::Float(data, "volume", 1, ctx);
    source.enabled = json_read::Bool(data, "enabled", true, ctx);
    source.playOnAwake = json_read::Bool(data, "playOnAwake", false, ctx);
    if (source.pitch <= 0) ctx.Fail("an audio source's \"pitch\" must be above 0");
    if (source.volume < 0 || source.volume > 1) ctx.Fail("an audio source's \"volume\" must be within 0..1");
}

// "clip_list": {"clips": ["Click", "Connect", ...]} in the order the game indexes them.
void ReadClipList(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(data, {"type", "clips"}, ctx, "clip_list key");
    auto it = data.find("clips");
    if (it == data.end() || !it->is_array()) ctx.Fail("a clip list needs \"clips\": a list of clip names");
    auto& list = node.AddComponent<ClipList>();
    for (const auto& name : *it) {
        if (!name.is_string()) ctx.Fail("clip names must be strings");
        // Duplicates are kept, since dropping one would shift the index of the clips after it.
        list.clips.push_back(ctx.GetClip(name.get<std::string>()));
    }
}

}  // namespace

void RegisterAudioReaders(ComponentReaders& readers) {
    readers["audio_source"] = ReadSource;
    readers["clip_list"] = ReadClipList;
}

}  // namespace mj
