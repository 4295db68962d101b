#include "SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "audio/AudioRing.h"

namespace mj {

namespace {
constexpr size_t GAPS = 30;  // about a second of frames
}

SdlAudioDevice::SdlAudioDevice(Source source)
    : _source(std::move(source)), _ring(std::make_unique<AudioRing>(MAX_FRAMES)), _gaps(GAPS, 0) {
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
    want.userdata = _ring.get();
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (_device == 0) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);  // the callback has stopped once this returns
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Report();
}

void SdlAudioDevice::Callback(void* ring, uint8_t* stream, int bytes) {
    static_cast<AudioRing*>(ring)->Read(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

// The second longest gap between recent frames (one scene load should not slow every sound for a
// second), plus the margin: enough to last until the next frame.
int SdlAudioDevice::TargetFrames() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (_lastPump != 0) {
        double seconds = double(now - _lastPump) / double(SDL_GetPerformanceFrequency());
        _gaps[_gapAt] = int(std::min(seconds, 1.0) * SAMPLE_RATE);
        _gapAt = (_gapAt + 1) % _gaps.size();
    }
    _lastPump = now;
    std::vector<int> sorted = _gaps;
    std::nth_element(sorted.begin(), sorted.end() - 2, sorted.end());
    int64_t shortfalls = _ring->Underruns();
    int last = _gaps[(_gapAt + _gaps.size() - 1) % _gaps.size()];
    // A stall longer than the ring holds (a scene load) is no reason to make every sound wait longer.
    if (shortfalls > _shortfallsSeen && last < MAX_FRAMES)
        _margin = std::min(MAX_MARGIN_FRAMES, _margin + DEVICE_FRAMES);
    else
        _margin = std::max(MARGIN_FRAMES, _margin - DEVICE_FRAMES / 64);  // back in two seconds
    _shortfallsSeen = shortfalls;
    return std::min(MAX_FRAMES, sorted[sorted.size() - 2] + _margin);
}

void SdlAudioDevice::Pump() {
    if (_device == 0) return;
    int target = TargetFrames();
    int waiting = _ring->Level();
    ++_pumps;
    _waitSum += waiting;
    _waitMax = std::max(_waitMax, waiting);
    int frames = target - waiting;
    if (frames <= 0) return;
    _buffer.assign(size_t(frames) * 2, 0.0f);
    _source(_buffer.data(), frames);
    _ring->Write(_buffer.data(), frames);
}

void SdlAudioDevice::SetPaused(bool paused) {
    _ring->SetPaused(paused);
    _lastPump = 0;  // the time away is no frame gap
}

void SdlAudioDevice::Report() const {
    if (!std::getenv("MJ_AUDIO_STATS") && _ring->Underruns() == 0) return;
    double ms = 1000.0 / SAMPLE_RATE;
    std::fprintf(
        stderr,
        "Sound: ran dry %lld times (%lld frames); a new sound waited %.1f ms on average, %.1f ms at most, "
        "behind the ring, plus %.1f ms of device buffer\n",
        (long long)_ring->Underruns(), (long long)_ring->MissingFrames(),
        _pumps ? double(_waitSum) / double(_pumps) * ms : 0.0, _waitMax * ms, DEVICE_FRAMES * ms);
}

}  // namespace mj
