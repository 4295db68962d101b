#include "Application.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "ContentPaths.h"
#include "HeadlessRunner.h"
#include "OutputFiles.h"
#include "ScratchProfile.h"
#include "TitleWindow.h"
#include "WindowRunner.h"
#include "WindowSizeMemory.h"
#include "content/LoadContext.h"
#include "game/GameAssembly.h"
#include "game/GameContentCheck.h"
#include "game/JourneyTable.h"
#include "render/SpriteCheck.h"
#include "runtime/Engine.h"

namespace mj {

namespace {

// Empty, with one warning, when the per-user folder can not be had: the profile must then not land
// in whatever folder the game was started from.
std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("MoonJourney", "MoonJourney");
    if (!path) {
        std::fprintf(
            stderr,
            "moonjourney: no per-user folder for the saved profile (%s); this run's settings are not kept\n",
            SDL_GetError());
        return "";
    }
    std::string dir = path;
    SDL_free(path);
    return dir;
}

int CheckContent(Engine& engine) {
    std::vector<std::string> missing = CheckGameContent(engine.Ads());
    for (std::string& sprite : UndrawableSprites(engine.Config().assetsDir + "/sprites"))
        missing.push_back(std::move(sprite));
    for (auto& line : missing) std::printf("missing: %s\n", line.c_str());
    if (missing.empty()) std::printf("content: every scene has what it needs\n");
    return missing.empty() ? 0 : 1;
}

int Run(Engine& engine, const Options& options, JourneyStop start, std::optional<TitleWindow> window) {
    engine.SetGame(std::make_unique<GameAssembly>(engine.Ads(), start));
    int status = window ? WindowRunner(engine, options, std::move(*window)).Run()
                        : HeadlessRunner(engine, options).Run();
    const Trace& trace = engine.GetTrace();
    if (!trace.WriteError().empty()) FailToWrite("--trace", trace.Path(), trace.WriteError());
    return status;
}

// The window opens at the size the player left it, unless the command line names one.
Options WindowOptions(Options options, PreferencesStore& prefs) {
    if (options.sizeGiven) return options;
    if (auto size = WindowSizeMemory(prefs).Remembered()) {
        options.width = size->width;
        options.height = size->height;
    }
    return options;
}

// Content given on the command line must be a content folder, named as such when it is not.
bool ContentFolderGiven(const Options& options) {
    if (options.assetsDir.empty()) return true;
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::path(options.assetsDir) / "scene" / "scene.json",
                                         error))
        return true;
    std::fprintf(
        stderr, "moonjourney: %s\n",
        AboutPath("--assets", options.assetsDir, "holds no game content (no scene/scene.json)").c_str());
    return false;
}

}  // namespace

EngineConfig ApplicationConfig(const Options& o) {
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
    c.ads = o.ads;
    return c;
}

int RunApplication(const Options& options) {
    const JourneyStep* start = FindStep(Journey(), options.start.empty() ? "MainMenuState" : options.start);
    if (!start) {
        std::fprintf(stderr, "moonjourney: --start: no state is named \"%s\"; the states are %s\n",
                     options.start.c_str(), StateNames(Journey()).c_str());
        return 2;
    }
    if (!ContentFolderGiven(options)) return 2;
    try {
        // Demo and test runs play on a profile of their own, and so does a run with no per-user
        // folder: neither reads nor writes a profile anywhere else.
        Options chosen = options;
        std::optional<ScratchProfile> scratch;
        if (options.dataDir.empty() && (options.headless || options.autoplay || options.checkContent))
            chosen.dataDir = scratch.emplace().Dir();
        EngineConfig config = ApplicationConfig(chosen);
        if (config.dataDir.empty()) config.dataDir = scratch.emplace().Dir();
        // The window opens before the content is read and shows the title meanwhile.
        Engine engine(config);
        std::optional<TitleWindow> window;
        if (!options.headless && !options.checkContent)
            window = OpenTitleWindow(WindowOptions(options, engine.Prefs()), config.assetsDir);
        engine.LoadScene();
        if (options.checkContent) return CheckContent(engine);
        return Run(engine, options, start->stop, std::move(window));
    } catch (const ContentError& e) {
        std::fprintf(stderr, "moonjourney: broken game content: %s\n", e.what());
        return 3;
    }
}

}  // namespace mj
