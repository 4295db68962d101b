// Start-up as a player meets it: a fresh process of the game, to the end of the first frame that
// shows the menu's content, and that process's peak memory. The game runs headless (no window or
// sound card here) and draws every frame; the frame to stop at is found once beforehand.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/GameAssembly.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"
#include "runtime/Engine.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr float STEP = 1.0f / 30.0f;
constexpr int MAX_FRAMES = 300;
// A black or plain frame holds a colour or two; the menu holds many.
constexpr size_t CONTENT_COLOURS = 8;

size_t Colours(mj::OffscreenTarget& target) {
    std::set<uint32_t> seen;
    for (int y = 0; y < HEIGHT; y += 16)
        for (int x = 0; x < WIDTH; x += 16) seen.insert(target.PixelAt(x, y) >> 12);
    return seen.size();
}

// Frames from start-up to the first that shows the menu's content, drawn the way the game draws them.
int FramesToContent(const std::string& dataDir) {
    mj::EngineConfig config;
    config.assetsDir = MJ_ASSETS_DIR;
    config.extraSoundDirs.push_back(MJ_GENERATED_SOUNDS_DIR);
    config.dataDir = dataDir;
    config.width = WIDTH;
    config.height = HEIGHT;
    mj::Engine engine(config);
    engine.LoadScene();
    engine.SetGame(std::make_unique<mj::GameAssembly>(engine.Ads()));
    mj::OffscreenTarget target(WIDTH, HEIGHT);
    mj::SceneRenderer renderer(target.Renderer(), engine.GetCamera(), WIDTH, HEIGHT, MJ_FONT_FILE);
    mj::RenderQueue queue;
    for (int frame = 1; frame <= MAX_FRAMES; ++frame) {
        engine.Frame(STEP);
        engine.Collect(queue);
        renderer.Render(queue);
        if (Colours(target) >= CONTENT_COLOURS) return frame;
    }
    return 0;
}

struct GameRun {
    int code = -1;
    long peakRssKiB = 0;
};

// posix_spawn rather than system(): a forked child counts the bench's own memory as its peak until
// it execs, so only a spawned process's usage is the game's.
GameRun RunGame(const std::string& dataDir, int frames) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.9g", double(frames) * double(STEP));
    std::string size = std::to_string(WIDTH) + "x" + std::to_string(HEIGHT);
    std::vector<std::string> args = {MJ_EXECUTABLE, "--headless", "--render-every-frame", "--size", size,
                                     "--data-dir",  dataDir,      "--max-seconds",        seconds};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    GameRun run;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) run.code = WEXITSTATUS(status);
        run.peakRssKiB = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&quiet);
    return run;
}

void BM_FreshProcessToMenuContent(benchmark::State& state) {
    std::string data = (std::filesystem::temp_directory_path() / "mj_bench_startup").string();
    int frames = FramesToContent(data);
    if (frames == 0) {
        state.SkipWithError("the menu never showed its content");
        return;
    }
    long peakRssKiB = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        GameRun run = RunGame(data, frames);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakRssKiB = std::max(peakRssKiB, run.peakRssKiB);
        if (run.code != 0) {
            state.SkipWithError("the game failed");
            break;
        }
    }
    state.counters["frames_to_content"] = frames;
    state.counters["peak_rss_MiB"] = double(peakRssKiB) / 1024.0;
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_FreshProcessToMenuContent)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
