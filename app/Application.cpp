#include "Application.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "HeadlessRunner.h"
#include "WindowRunner.h"
#include "content/LoadContext.h"
#include "runtime/Engine.h"
#include "shell/GameManager.h"

namespace mj {

namespace {

std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("MoonJourney", "MoonJourney");
    std::string dir = path ? path : ".";
    SDL_free(path);
    return dir;
}

EngineConfig ConfigFrom(const Options& o) {
    EngineConfig c;
    c.assetsDir = MJ_ASSETS_DIR;
#ifdef MJ_GENERATED_SOUNDS_DIR
    c.extraSoundDirs.push_back(MJ_GENERATED_SOUNDS_DIR);
#endif
    c.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    c.seed = o.seed;
    c.width = o.width;
    c.height = o.height;
    c.safeArea = o.safeArea;
    c.tracePath = o.trace;
    return c;
}

}  // namespace

int RunApplication(const Options& options) {
    Engine engine(ConfigFrom(options));
    try {
        engine.LoadScene();
    } catch (const ContentError& e) {
        std::fprintf(stderr, "Broken game content: %s\n", e.what());
        return 3;
    }
    engine.SetGame(std::make_unique<GameManager>(engine.Ads()));
    if (options.headless) return HeadlessRunner(engine, options).Run();
    return WindowRunner(engine, options).Run();
}

}  // namespace mj
