// The sound synthesiser on its own, for a Web Worker: renders one recipe into a WAV file in the
// worker's memory, the same clip the native build makes with sfxsynth, so the page's thread never
// waits for it (web/sound-worker.js passes the recipes in and the files out).
#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "RecipeFile.h"
#include "WavWriter.h"

namespace {
constexpr int SAMPLE_RATE = 44100;  // as the native build's sfxsynth renders them
}

// 1 when the clip is written; 0, with a message, for a recipe that cannot be rendered.
extern "C" EMSCRIPTEN_KEEPALIVE int mj_sound_render(const char* recipePath, const char* wavPath) {
    try {
        mj::sfx::WriteWav(wavPath, mj::sfx::RenderRecipeFile(recipePath, SAMPLE_RATE));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonjourney: %s: %s\n", recipePath, e.what());
        return 0;
    }
}
