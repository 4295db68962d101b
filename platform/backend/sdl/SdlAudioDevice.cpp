#include "SdlAudioDevice.h"

#include <SDL.h>

#include <cstdio>

namespace mj {

namespace {
// About three frames at 30 fps: short enough to feel instant, long enough to survive a slow frame.
constexpr int BUFFER_FRAMES = SdlAudioDevice::SAMPLE_RATE / 10;
}

SdlAudioDevice::SdlAudioDevice(Source source) : _source(std::move(source)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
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
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pump() {
    if (_device == 0) return;
    int queued = int(SDL_GetQueuedAudioSize(_device) / (2 * sizeof(float)));
    int frames = BUFFER_FRAMES - queued;
    if (frames <= 0) return;
    _buffer.assign(size_t(frames) * 2, 0.0f);
    _source(_buffer.data(), frames);
    SDL_QueueAudio(_device, _buffer.data(), Uint32(_buffer.size() * sizeof(float)));
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

}  // namespace mj
