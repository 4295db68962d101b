/*
 * Runs the voices on the mixing side. Apply carries out queued commands, Mix sums the open
 * channels and moves their voices on, and Report sends back what changed. A channel has at most
 * one main voice, a list of one-shots and a list of stopped voices still fading. Voices are slots
 * in a fixed table, linked into lists through their own next field, so a slot can be in only one
 * list at a time. Ended voices gather in _released until a report hands them back.
 */
#include "VoiceMixer.h"

#include <algorithm>

#include "AudioClip.h"

namespace mj {

namespace {
// Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at speed 1 steps by 0.5. A
// negative speed counts as 0 and holds the position.
double Step(const AudioClip& c, int outputRate, float speed) {
    return double(c.sampleRate) / double(outputRate) * double(std::max(0.f, speed));
}
}  // namespace

VoiceMixer::VoiceMixer(Commands& commands, Reports& reports) : _commands(commands), _reports(reports) {}

int VoiceMixer::Apply() {
    int n = 0;
    AudioCommand c;
    while (_commands.Pop(c)) {
        Do(c);
        ++n;
    }
    return n;
}

void VoiceMixer::Do(const AudioCommand& c) {
    using K = AudioCommand::Kind;
    if (c.kind == K::Mixer) {
        _settings = c.mixer;
        return;
    }
    // Falls through to the lines below, so a channel takes its first settings from the command
    // that opens it.
    if (c.kind == K::Open) Open(c.channel);
    Channel& ch = _channels[c.channel];
    // Commands for a channel that is not open are dropped.
    if (!ch.open) return;
    if (c.kind == K::Close) return Close(ch);
    // A voice stopped by this call keeps the settings of the call.
    ch.settings = c.settings;
    switch (c.kind) {
        case K::Play:
            Play(ch, c);
            break;
        case K::StopMain:
            StopMain(ch);
            break;
        case K::StopShots:
            StopShots(ch);
            break;
        case K::OneShot:
            _voices[c.voice] = Voice{AudioVoice(c.clip, c.volumeScale)};
            Append(ch.shots, c.voice);
            break;
        case K::SetTime:
            // Only the position moves; a main clip that has run out does not start again.
            if (ch.main != NO_VOICE) _voices[ch.main].voice.SetPosition(c.position);
            break;
        default:
            break;
    }
    if (c.kind == K::Play || c.kind == K::StopMain || c.kind == K::SetTime) {
        // The serial goes back with the next report, which tells the game side which call the
        // answer reflects.
        ch.serial = c.serial;
        ch.changed = true;
    }
}

void VoiceMixer::Open(uint16_t channel) {
    Channel& ch = _channels[channel];
    // A second open must not enter the channel in _order twice, or it would be mixed twice.
    if (ch.open) return;
    ch = Channel{};
    ch.open = true;
    _order[size_t(_openCount++)] = channel;
}

// Lets go of the voices at once, without a fade. The wipe at the end also drops an unsent main
// report, leaving only the close to tell.
void VoiceMixer::Close(Channel& ch) {
    if (ch.main != NO_VOICE) Release(ch.main);
    ReleaseAll(ch.shots);
    ReleaseAll(ch.stopping);
    uint16_t channel = uint16_t(&ch - _channels.data());
    uint16_t* end = _order.data() + _openCount;
    uint16_t* at = std::find(_order.data(), end, channel);
    // Shifts the later entries down one place, which keeps the order of joining.
    std::copy(at + 1, end, at);
    --_openCount;
    ch = Channel{};
    ch.closed = true;
}

void VoiceMixer::Play(Channel& ch, const AudioCommand& c) {
    // The old voice fades out in its own slot while the new one starts in another, so the two
    // overlap.
    StopMain(ch);
    ch.main = c.voice;
    if (c.voice == NO_VOICE) return;
    _voices[c.voice] = Voice{AudioVoice(c.clip, 1)};
    ch.playing = _voices[c.voice].voice.Active();
}

void VoiceMixer::StopMain(Channel& ch) {
    // While playing is true, main names a voice. A clip that ran out keeps its slot with playing
    // false, and has nothing left to fade, so it is released directly.
    if (ch.playing)
        Retire(ch.main, ch.settings, ch.settings.loop, ch);
    else if (ch.main != NO_VOICE)
        Release(ch.main);
    ch.main = NO_VOICE;
    ch.playing = false;
}

void VoiceMixer::StopShots(Channel& ch) {
    for (uint16_t i = ch.shots.head; i != NO_VOICE;) {
        // Read first, because Retire relinks the voice into the stopping list and overwrites next.
        uint16_t next = _voices[i].next;
        Retire(i, ch.settings, false, ch);
        i = next;
    }
    ch.shots = List{};
}

void VoiceMixer::Retire(uint16_t voice, const ChannelSettings& at, bool loops, Channel& ch) {
    Voice& v = _voices[voice];
    v.voice.FadeOut();
    v.volume = at.volume;
    v.pitch = at.pitch;
    v.loop = loops;
    Append(ch.stopping, voice);
}

void VoiceMixer::Release(uint16_t voice) {
    // Also clears the clip pointer, so the slot no longer refers to the clip once it is handed
    // back.
    _voices[voice] = Voice{};
    Append(_released, voice);
}

void VoiceMixer::ReleaseAll(List& list) {
    for (uint16_t i = list.head; i != NO_VOICE;) {
        uint16_t next = _voices[i].next;
        Release(i);
        i = next;
    }
    list = List{};
}

void VoiceMixer::Append(List& list, uint16_t voice) {
    _voices[voice].next = NO_VOICE;
    // An empty list is recognised by its tail, so whoever empties a list must reset the tail as
    // well as the head.
    if (list.tail == NO_VOICE)
        list.head = voice;
    else
        _voices[list.tail].next = voice;
    list.tail = voice;
}

float VoiceMixer::FadeStep() const {
    // 200 fade frames give 0.005 per frame; 0 or fewer make the fade a single full step.
    return _settings.fadeFrames > 0 ? 1.f / float(_settings.fadeFrames) : 1.f;
}

void VoiceMixer::Mix(float* interleavedStereo, int frames, int outputRate) {
    if (frames <= 0) return;
    std::fill(interleavedStereo, interleavedStereo + size_t(frames) * 2, 0.f);
    float step = FadeStep();
    _fade.target = _settings.paused ? 0.f : 1.f;
    int audible = _fade.AudibleFrames(frames, step);
    // Channels mix only the audible frames, so their voices do not run on while the mixer is
    // paused.
    for (int k = 0; k < _openCount; ++k)
        MixChannel(_channels[_order[size_t(k)]], interleavedStereo, audible, outputRate, step);
    float master = std::clamp(_settings.masterVolume, 0.f, 1.f);
    for (int f = 0; f < audible; ++f) {
        float g = master * _fade.Next(step);
        interleavedStereo[size_t(f) * 2] *= g;
        interleavedStereo[size_t(f) * 2 + 1] *= g;
    }
    if (audible < frames) _fade.value = _fade.target;
    // Runs over the whole block, including the silent tail after a fade.
    if (_settings.limit) _limiter.Process(interleavedStereo, frames);
}

void VoiceMixer::MixChannel(Channel& ch, float* stereo, int frames, int outputRate, float fadeStep) {
    const ChannelSettings& s = ch.settings;
    ch.fade.target = s.enabled && !s.paused ? 1.f : 0.f;
    // Once faded out by the flag or a pause, nothing moves on.
    int audible = ch.fade.AudibleFrames(frames, fadeStep);
    if (audible == 0) return;
    if (ch.playing) {
        // A main voice that ends is not released here: Report still reads its position, and the
        // slot stays until the next Play, StopMain or Close.
        ch.playing =
            MixVoice(_voices[ch.main], ch, stereo, audible, outputRate, fadeStep, s.volume, s.pitch, s.loop);
        ch.changed = true;
    }
    MixList(ch.shots, ch, stereo, audible, outputRate, fadeStep, true);
    MixList(ch.stopping, ch, stereo, audible, outputRate, fadeStep, false);
    // Each voice stepped its own copy of the fade from the same starting value, so the channel's
    // fade moves on once, after all of them.
    ch.fade.Advance(frames, audible, fadeStep);
}

void VoiceMixer::MixList(List& list, Channel& ch, float* stereo, int frames, int outputRate, float fadeStep,
                         bool own) {
    // Trails the walk as the last voice kept. If 7 ends in 4, 7, 9, then 4 is linked to 9; if 9
    // ends as well, the tail falls back to 4. When none are kept, head and tail both become
    // NO_VOICE.
    uint16_t before = NO_VOICE;
    for (uint16_t i = list.head; i != NO_VOICE;) {
        Voice& v = _voices[i];
        uint16_t next = v.next;
        bool on = own ? MixVoice(v, ch, stereo, frames, outputRate, fadeStep, ch.settings.volume,
                                 ch.settings.pitch, false)
                      : MixVoice(v, ch, stereo, frames, outputRate, fadeStep, v.volume, v.pitch, v.loop);
        if (on) {
            before = i;
        } else {
            (before == NO_VOICE ? list.head : _voices[before].next) = next;
            if (list.tail == i) list.tail = before;
            // Only after unlinking, since this puts the voice in the _released list through the
            // same next field.
            Release(i);
        }
        i = next;
    }
}

bool VoiceMixer::MixVoice(Voice& v, Channel& ch, float* stereo, int frames, int outputRate, float fadeStep,
                          float gain, float speed, bool loops) {
    return v.voice.MixInto(stereo, frames, Step(*v.voice.Clip(), outputRate, speed),
                           std::clamp(gain, 0.f, 1.f), loops, fadeStep, ch.fade);
}

bool VoiceMixer::SendReleased() {
    while (_released.head != NO_VOICE) {
        AudioReport r;
        r.kind = AudioReport::Kind::Released;
        r.voice = _released.head;
        // The voice leaves the list only once its report is in, so a full queue loses nothing and
        // the next call resumes here.
        if (!_reports.Push(r)) return false;
        _released.head = _voices[_released.head].next;
        _voices[r.voice].next = NO_VOICE;
    }
    _released.tail = NO_VOICE;
    return true;
}

// A voice goes back before its channel's close, so the game side frees a channel with nothing left in it.
void VoiceMixer::Report() {
    // If voices are still waiting, no channel report may overtake them.
    if (!SendReleased()) return;
    // Goes through the whole table and not _order, because a closed channel has already left
    // _order.
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& ch = _channels[i];
        AudioReport r;
        r.channel = uint16_t(i);
        if (ch.changed) {
            r.kind = AudioReport::Kind::Main;
            r.serial = ch.serial;
            r.playing = ch.playing;
            r.position = ch.main != NO_VOICE ? _voices[ch.main].voice.Position() : 0.0;
            if (!_reports.Push(r)) return;
            // Cleared only after a successful push, so a report that did not fit is tried again
            // with the state of that time.
            ch.changed = false;
        }
        if (ch.closed) {
            r.kind = AudioReport::Kind::Closed;
            if (!_reports.Push(r)) return;
            ch.closed = false;
        }
    }
}

bool VoiceMixer::ReportsWaiting() const {
    if (_released.head != NO_VOICE) return true;
    return std::any_of(_channels.begin(), _channels.end(),
                       [](const Channel& ch) { return ch.changed || ch.closed; });
}

}  // namespace mj
