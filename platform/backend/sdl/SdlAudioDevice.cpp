/*
 * Opens a stereo float output through SDL and measures how well its callbacks keep time. With a
 * card, SDL's audio thread enters through Callback and Fill, which hands the buffer to the feed;
 * without one, Pump goes to MixOffline, which renders into a scratch buffer by elapsed time. The
 * counters have no lock: Fill writes them, and Report and WriteCalls read them after the
 * destructor has closed the device.
 */
#include "SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "audio/AudioDeviceFeed.h"
#include "audio/AudioMixer.h"

namespace mj {

namespace {
constexpr size_t MAX_CALLS = size_t(1) << 18;  // an hour of callbacks
constexpr double MAX_OFFLINE_SECONDS = 0.1;
}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer)
    : _mixer(mixer), _feed(std::make_unique<AudioDeviceFeed>(mixer)) {
    if (const char* log = std::getenv("MJ_AUDIO_CALLBACK_LOG")) {
        _callLog = log;
        // Reserved before the device opens, so that push_back in Fill does not allocate on the
        // audio thread. Without a log the capacity stays 0 and Fill records nothing.
        _calls.reserve(MAX_CALLS);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = DEVICE_FRAMES;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // No obtained spec and no allowed changes: SDL converts for the card if needed, so the
    // callback can count on the format asked for here.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (_device == 0) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; callbacks start only after this.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // With no device the constructor has already released the subsystem, or never got it.
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);  // the callback has stopped once this returns
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Report();
    WriteCalls();
}

void SdlAudioDevice::Callback(void* device, uint8_t* stream, int bytes) {
    // A stereo float frame takes 8 bytes, so 4096 bytes are 512 frames.
    static_cast<SdlAudioDevice*>(device)->Fill(reinterpret_cast<float*>(stream),
                                               bytes / int(2 * sizeof(float)));
}

void SdlAudioDevice::Fill(float* interleavedStereo, int frames) {
    uint64_t start = SDL_GetPerformanceCounter();
    if (_calls.size() < _calls.capacity()) _calls.push_back(Call{start, frames});  // never grows here
    _feed->Fill(interleavedStereo, frames);
    uint64_t took = SDL_GetPerformanceCounter() - start;
    // The buffer's playing time in counter ticks: 512 frames last about 11.6 ms, so a gap between
    // starts above about 23.2 ms counts as a stall.
    uint64_t buffer = SDL_GetPerformanceFrequency() * uint64_t(frames) / SAMPLE_RATE;
    ++_callbacks;
    if (took > buffer) ++_late;
    // 0 means no earlier callback, so there is no gap to measure yet.
    if (_lastCall != 0) {
        if (start - _lastCall > 2 * buffer) ++_stalls;
        _longestGap = std::max(_longestGap, start - _lastCall);
    }
    _longest = std::max(_longest, took);
    _lastCall = start;
}

void SdlAudioDevice::MixOffline() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (_lastPump != 0) {
        double seconds = double(now - _lastPump) / double(SDL_GetPerformanceFrequency());
        // A 16 ms frame gives 705 frames, the fraction being dropped; after a long hitch the cap
        // holds it to 4410.
        int frames = int(std::min(seconds, MAX_OFFLINE_SECONDS) * SAMPLE_RATE);
        _buffer.resize(size_t(frames) * 2);
        _mixer.Render(_buffer.data(), frames);
    }
    // Set on the first call too, which only starts the clock and mixes nothing.
    _lastPump = now;
}

void SdlAudioDevice::Pump() {
    if (_device == 0) return MixOffline();
    _mixer.Update();
}

void SdlAudioDevice::SetPaused(bool paused) {
    _feed->SetPaused(paused);
    _lastPump = 0;  // the time away is not mixed
}

void SdlAudioDevice::Report() const {
    if (!std::getenv("MJ_AUDIO_STATS") && _late == 0) return;
    double ms = 1000.0 / double(SDL_GetPerformanceFrequency());
    std::fprintf(
        stderr,
        "Sound: %lld callbacks mixed on the card's thread; %lld could not mix in time (the card ran "
        "dry), longest mix %.2f ms of %.1f ms; %lld callbacks came over two buffers late (the system "
        "held the card's thread), longest gap %.1f ms; %lld calls waited for room in the queue\n",
        (long long)_callbacks, (long long)_late, double(_longest) * ms, DEVICE_FRAMES * 1000.0 / SAMPLE_RATE,
        (long long)_stalls, double(_longestGap) * ms, (long long)_mixer.Overflows());
}

void SdlAudioDevice::WriteCalls() const {
    if (_callLog.empty()) return;
    std::FILE* f = std::fopen(_callLog.c_str(), "w");
    if (!f) return;
    // The first line is ticks per second, which a reader needs to turn the counters below into
    // time.
    std::fprintf(f, "%llu\n", (unsigned long long)SDL_GetPerformanceFrequency());
    for (const Call& c : _calls) std::fprintf(f, "%llu %d\n", (unsigned long long)c.counter, c.frames);
    std::fclose(f);
}

}  // namespace mj
