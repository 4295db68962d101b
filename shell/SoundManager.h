#pragma once

#include <memory>
#include <vector>

#include "shell/SFXType.h"

namespace mj {

class AudioSource;
class AudioClip;
class Node;

// Music and effects over three channels: music, the main effects channel (one-shots and one loop)
// and a reserve channel for a second loop. The main channel's enabled flag is the effects switch.
class SoundManager {
  public:
    // The music's clip, last in the clip list.
    static constexpr const char* MUSIC_CLIP = "Music";

    AudioSource* musicChannel = nullptr;
    AudioSource* sfxChannel = nullptr;
    AudioSource* reservSfxChannel = nullptr;
    std::vector<std::shared_ptr<const AudioClip>> SFX;
    std::shared_ptr<const AudioClip> music;

    // Binds to the authored node: children "Music", "SFX" and "ReservSFX" with a channel each, and a
    // clip list on the node itself (the effects in catalogue order, then the music).
    explicit SoundManager(Node& node);

    void SetMusicState(bool state);
    void PlayMusic();
    // The music came after the start asked for it (the browser renders it beside the game): it
    // starts now if it is switched on and silent. An effect that comes late stays unplayed.
    void MusicArrived();
    void SetSFXState(bool state);
    void PlaySFX(SFXType sfx);
    void PlayLoopSFX(SFXType sfx);
    void StopSFX();
    void ReservPlayLoopSFX(SFXType sfx);
    void StopReservSFX();
    void SetSpeedSFX(float value);

  private:
    std::shared_ptr<const AudioClip> Clip(SFXType sfx) const;
};

}  // namespace mj
