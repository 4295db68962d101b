/*
 * Plays music and effects by setting up audio channels found under one node, and traces what it
 * starts. The constructor binds channels and clips first; after that each play method checks a
 * channel's enabled flag, picks the clip, plays it and writes a record. The main effects channel's
 * flag also decides whether a reserve loop may start.
 */
#include "SoundManager.h"

#include <algorithm>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/ClipList.h"
#include "content/Require.h"
#include "core/Node.h"
#include "core/Services.h"
#include "runtime/Trace.h"

namespace mj {

namespace {

// A clip whose sound has not arrived yet (the browser renders it after the start) plays nothing,
// and the trace says so.
bool Silent(const std::shared_ptr<const AudioClip>& clip) {
    return !clip || clip->FrameCount() == 0;
}

void TraceSfx(SFXType sfx, const char* channel, const std::shared_ptr<const AudioClip>& clip) {
    Trace* t = Platform().trace;
    if (!t) return;
    TraceRecord record("sfx");
    record.Add("name", SFXTypeName(sfx)).Add("channel", channel);
    if (Silent(clip)) record.Add("silent", true);
    t->Emit(record);
}

void TraceMusic(const char* action, const std::shared_ptr<const AudioClip>& clip = nullptr) {
    Trace* t = Platform().trace;
    if (!t) return;
    TraceRecord record("music");
    record.Add("action", action);
    // A stop passes no clip, so a null one here means "not applicable" and is not reported as
    // silent.
    if (clip && Silent(clip)) record.Add("silent", true);
    t->Emit(record);
}

}  // namespace

SoundManager::SoundManager(Node& node) {
    musicChannel = &Require<AudioSource>(node, "Music");
    sfxChannel = &Require<AudioSource>(node, "SFX");
    reservSfxChannel = &Require<AudioSource>(node, "ReservSFX");
    const auto& clips = RequireComponent<ClipList>(node).clips;
    // One clip per effect plus the music: 29 + 1 = 30.
    RequireThat(node, clips.size() == size_t(SFX_TYPE_COUNT) + 1,
                "needs " + std::to_string(SFX_TYPE_COUNT) + " effect clips and the music, has " +
                    std::to_string(clips.size()));
    for (size_t i = 0; i < clips.size(); ++i) {
        // The index doubles as the effect's number; the one past the last effect is the music.
        std::string name = i < size_t(SFX_TYPE_COUNT) ? SFXTypeName(SFXType(i)) : std::string(MUSIC_CLIP);
        RequireThat(node, clips[i] != nullptr, "no clip \"" + name + "\"");
    }
    SFX.assign(clips.begin(), clips.begin() + std::ptrdiff_t(std::min<size_t>(clips.size(), SFX_TYPE_COUNT)));
    if (clips.size() > size_t(SFX_TYPE_COUNT)) music = clips[SFX_TYPE_COUNT];
}

std::shared_ptr<const AudioClip> SoundManager::Clip(SFXType sfx) const {
    size_t i = size_t(sfx);
    // A negative value turns into a huge size_t, so this one comparison rejects both ends of the
    // range.
    return i < SFX.size() ? SFX[i] : nullptr;
}

void SoundManager::SetMusicState(bool state) {
    // Read before the switch changes the channel, so that a stop is traced only if music was
    // sounding until now.
    bool wasPlaying = musicChannel->IsPlaying();
    musicChannel->SetEnabled(state);
    if (state)
        PlayMusic();
    else if (wasPlaying)
        TraceMusic("stop");
}

void SoundManager::PlayMusic() {
    if (!musicChannel->enabled) return;
    musicChannel->clip = music;
    musicChannel->loop = true;
    musicChannel->Play();
    TraceMusic("start", music);
}

void SoundManager::MusicArrived() {
    // Music that is already playing is left alone, so a repeated call does not restart it from the
    // beginning.
    if (musicChannel->enabled && !musicChannel->IsPlaying()) PlayMusic();
}

void SoundManager::SetSFXState(bool state) {
    sfxChannel->SetEnabled(state);
}

void SoundManager::PlaySFX(SFXType sfx) {
    if (!sfxChannel->enabled) return;
    auto clip = Clip(sfx);
    // A missing clip skips the playing but not the trace, which then marks the effect as silent.
    if (clip) sfxChannel->PlayOneShot(clip);
    TraceSfx(sfx, "oneshot", clip);
}

void SoundManager::PlayLoopSFX(SFXType sfx) {
    if (!sfxChannel->enabled) return;
    sfxChannel->loop = true;
    // This replaces the channel's previous loop clip; a second loop at the same time has to go
    // through the reserve channel.
    sfxChannel->clip = Clip(sfx);
    sfxChannel->Play();
    TraceSfx(sfx, "loop", sfxChannel->clip);
}

void SoundManager::StopSFX() {
    if (!sfxChannel->IsPlaying()) return;
    // A scene's stop ends its loop; a one-shot already sounding (the launch, say) plays out.
    sfxChannel->StopMain();
    sfxChannel->loop = false;
}

void SoundManager::ReservPlayLoopSFX(SFXType sfx) {
    if (!sfxChannel->enabled) return;
    reservSfxChannel->loop = true;
    reservSfxChannel->clip = Clip(sfx);
    reservSfxChannel->Play();
    TraceSfx(sfx, "reserve", reservSfxChannel->clip);
}

void SoundManager::StopReservSFX() {
    if (!reservSfxChannel->IsPlaying()) return;
    // This class plays only loops on the reserve channel, so there are no one-shots to spare and
    // the whole channel stops.
    reservSfxChannel->Stop();
    reservSfxChannel->loop = false;
}

void SoundManager::SetSpeedSFX(float value) {
    if (!sfxChannel->enabled) return;
    // The pitch is held between 0.5 and 1.5: 2.0 becomes 1.5 and 0.2 becomes 0.5.
    sfxChannel->pitch = std::max(0.5f, std::min(value, 1.5f));
}

}  // namespace mj
