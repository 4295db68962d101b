// Start-up of the game to its first rendered frame, headless, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"
#include "runtime/Engine.h"
#include "shell/GameManager.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    std::string data = (std::filesystem::temp_directory_path() / "mj_bench_startup").string();
    for (auto _ : state) {
        mj::EngineConfig config;
        config.assetsDir = MJ_ASSETS_DIR;
        config.extraSoundDirs.push_back(MJ_GENERATED_SOUNDS_DIR);
        config.dataDir = data;
        config.width = 1280;
        config.height = 720;
        mj::Engine engine(config);
        engine.LoadScene();
        engine.SetGame(std::make_unique<mj::GameManager>(engine.Ads()));
        engine.Frame(1.0f / 30.0f);
        mj::OffscreenTarget target(1280, 720);
        mj::SceneRenderer renderer(target.Renderer(), engine.GetCamera(), 1280, 720, MJ_FONT_FILE);
        mj::RenderQueue queue;
        engine.Collect(queue);
        renderer.Render(queue);
        benchmark::DoNotOptimize(target.PixelAt(640, 360));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_StartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);
