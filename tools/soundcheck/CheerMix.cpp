/*
 * Plays a cheer over music without a sound device and returns what the mixer put out. One looping
 * music source and one source for each voice are added to the same AudioMixer, which renders a
 * thirtieth of a second at a time. The voices start together just before the chunk that holds the
 * cheer.
 */
#include "CheerMix.h"

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/Node.h"

namespace mj::soundcheck {

namespace {

constexpr int FRAME = AudioMixer::SAMPLE_RATE / 30;  // one headless game frame

}  // namespace

std::vector<float> Render(const CheerMix& mix) {
    AudioMixer mixer;
    mixer.masterVolume = mix.masterVolume;
    Node root("Cheer");
    AudioSource& music = root.AddComponent<AudioSource>();
    mixer.Add(music);
    music.clip = mix.music;
    music.loop = true;
    music.volume = mix.musicVolume;
    if (mix.music) music.Play();
    std::vector<std::unique_ptr<Node>> cheering;
    for (int i = 0; i < mix.voices; ++i) {
        cheering.push_back(std::make_unique<Node>("Figure"));
        mixer.Add(cheering.back()->AddComponent<AudioSource>());
    }
    // The cheer time is cut down to a whole chunk: 0.5 s is chunk 15, and so is 0.51 s.
    size_t total = size_t(mix.seconds * AudioMixer::SAMPLE_RATE), cheerFrame = size_t(mix.cheerAt * 30);
    std::vector<float> out;
    std::vector<float> chunk(size_t(FRAME) * AudioMixer::CHANNELS);
    for (size_t frame = 0; out.size() < total * AudioMixer::CHANNELS; ++frame) {
        if (frame == cheerFrame) {
            for (auto& figure : cheering) figure->GetComponent<AudioSource>()->PlayOneShot(mix.jingle);
        }
        mixer.Render(chunk.data(), FRAME);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    // The loop adds whole chunks and may run past the length asked for, so the rest is cut off.
    out.resize(total * AudioMixer::CHANNELS);
    return out;
}

}  // namespace mj::soundcheck
