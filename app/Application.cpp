#include "Application.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "ContentPaths.h"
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
    ContentPaths paths = FindContentPaths(ExecutableDir());
    EngineConfig c;
    c.assetsDir = o.assetsDir.empty() ? paths.assetsDir : o.assetsDir;
    c.extraSoundDirs.push_back(paths.soundsDir);
    c.fontFile = paths.fontFile;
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
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(ConfigFrom(options));
        engine->LoadScene();
    } catch (const ContentError& e) {
        std::fprintf(stderr, "Broken game content: %s\n", e.what());
        return 3;
    }
    engine->SetGame(std::make_unique<GameManager>(engine->Ads()));
    if (options.headless) return HeadlessRunner(*engine, options).Run();
    return WindowRunner(*engine, options).Run();
}

}  // namespace mj
