#pragma once

#include <cstdint>

namespace mj {

class AudioClip;

constexpr uint16_t NO_VOICE = 0xffff;

// What a channel's voices are mixed with. Every command carries the channel's settings as they were
// at the call, so a stopped voice keeps the volume, pitch and loop it had when it was stopped.
struct ChannelSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool enabled = true;
    bool paused = false;
    bool operator==(const ChannelSettings&) const = default;
};

struct MixerSettings {
    float masterVolume = 1;
    int fadeFrames = 0;
    bool limit = true;
    bool paused = false;
    bool operator==(const MixerSettings&) const = default;
};

// From the game thread to the mixing side. Clips travel as bare pointers: the game side keeps each
// voice's clip alive until the mixing side reports the voice released, so nothing is freed there.
struct AudioCommand {
    enum class Kind : uint8_t { Open, Close, Settings, Play, StopMain, StopShots, OneShot, SetTime, Mixer };
    static AudioCommand Of(Kind kind) {
        AudioCommand c;
        c.kind = kind;
        return c;
    }

    Kind kind = Kind::Settings;
    uint16_t channel = 0;
    uint16_t voice = NO_VOICE;  // Play and OneShot: the voice slot the game side chose
    uint32_t serial = 0;        // Play, StopMain and SetTime: the main voice's state it sets
    const AudioClip* clip = nullptr;
    float volumeScale = 1;  // OneShot
    double position = 0;    // SetTime: frames into the clip
    ChannelSettings settings;
    MixerSettings mixer;  // Mixer
};

// From the mixing side back to the game thread.
struct AudioReport {
    enum class Kind : uint8_t { Main, Released, Closed };
    Kind kind = Kind::Main;
    uint16_t channel = 0;
    uint16_t voice = NO_VOICE;  // Released
    uint32_t serial = 0;        // Main: the last main-voice command this state includes
    bool playing = false;
    double position = 0;  // Main: frames into the main clip
};

}  // namespace mj
