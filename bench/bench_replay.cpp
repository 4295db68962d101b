// Real frames replayed: the draw list of four moments of the game at three screen sizes, drawn by
// our renderer and by the bare SDL loop that is its yardstick. Both have every texture before the
// timing starts; a scene's first frame is measured by --frame-stats instead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BareSdlLoop.h"
#include "SceneRecording.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"

namespace {

using namespace mj;

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize SIZES[] = {{1024, 768}, {1920, 1080}, {2400, 1080}};

// One recording at a time: benchmarks run size by size, and each recording plays the game.
SceneRecording& RecordingAt(int width, int height) {
    static std::unique_ptr<SceneRecording> recording;
    if (!recording || recording->Width() != width || recording->Height() != height) {
        recording.reset();
        recording = std::make_unique<SceneRecording>(width, height);
    }
    return *recording;
}

template <class F>
double Seconds(F&& frame) {
    auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both ways alternate frame by frame so they see the same machine load; the reported time is ours.
void BM_Replay(benchmark::State& state, const std::string& moment, ScreenSize size) {
    SceneRecording& recording = RecordingAt(size.width, size.height);
    const RenderQueue& queue = recording.Moment(moment);
    const Camera& camera = recording.GetEngine().GetCamera();
    OffscreenTarget target(size.width, size.height);
    SceneRenderer renderer(target.Renderer(), camera, size.width, size.height, MJ_FONT_FILE);
    auto ours = [&] {
        renderer.Render(queue);
        SDL_RenderFlush(target.Renderer());
    };
    ours();  // rasterises what the frame draws
    BareSdlLoop bare(target.Renderer(), queue, renderer.Mapping(), MJ_FONT_FILE);
    bare.Frame();

    double oursTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        bareTotal += Seconds([&] { bare.Frame(); });
        double t = Seconds(ours);
        oursTotal += t;
        state.SetIterationTime(t);
    }
    double n = double(state.iterations());
    state.counters["ours_ms"] = oursTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? oursTotal / bareTotal : 0;
    state.counters["items"] = double(queue.items.size());
    state.counters["bare_draws"] = double(bare.Draws());
}

bool RegisterReplays() {
    for (ScreenSize size : SIZES)
        for (const char* moment : SceneRecording::MOMENTS) {
            std::string name = "BM_Replay/";
            name += moment;
            name += '/';
            name += std::to_string(size.width);
            name += 'x';
            name += std::to_string(size.height);
            benchmark::RegisterBenchmark(name.c_str(), BM_Replay, std::string(moment), size)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    return true;
}

const bool REGISTERED = RegisterReplays();

}  // namespace
