/*
 * Makes one empty clip per expected name up front and later moves the sound into that same object,
 * so pointers handed out earlier see it. A frame count above zero doubles as the mark of delivery.
 */
#include "LateClips.h"

#include "audio/AudioClip.h"

namespace mj {

LateClips::LateClips(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        _clips.emplace(name, std::move(clip));
    }
}

bool LateClips::Ready(std::string_view name) const {
    auto it = _clips.find(name);
    return it != _clips.end() && it->second->FrameCount() > 0;
}

std::shared_ptr<const AudioClip> LateClips::Get(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

bool LateClips::Deliver(std::string_view name, AudioClip sound) {
    auto it = _clips.find(name);
    // An empty sound is refused, as the clip would still look undelivered.
    if (it == _clips.end() || it->second->FrameCount() > 0 || sound.FrameCount() == 0) return false;
    // Filled field by field: swapping the pointer would leave earlier holders with the silent
    // clip.
    AudioClip& clip = *it->second;
    clip.sampleRate = sound.sampleRate;
    clip.channels = sound.channels;
    clip.pcm = std::move(sound.pcm);
    clip.samples = std::move(sound.samples);
    return true;
}

std::vector<std::string> LateClips::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : _clips) names.push_back(name);
    return names;
}

}  // namespace mj
