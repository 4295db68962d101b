// Real frames replayed: the draw list of a moment of every scene at three screen sizes, drawn by
// our renderer and by the bare SDL loop that is its yardstick. Both have every texture before the
// timing starts; a scene's first frame is measured by --frame-stats instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BareSdlLoop.h"
#include "SceneRecording.h"
#include "render/ColorBytes.h"
#include "render/OffscreenTarget.h"
#include "render/PixelMapping.h"
#include "render/QuadPlacement.h"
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

// Draws by kind: ours from its counters of one frame, the bare loop's from its list.
void CountDraws(benchmark::State& state, const SceneRenderer::Counts& ours, const BareSdlLoop::Counts& bare,
                ScreenSize size) {
    state.counters["o_plain"] = ours.plainCopies;
    state.counters["o_scaled"] = ours.scaledCopies;
    state.counters["o_turned"] = ours.turnedCopies;
    state.counters["o_bands"] = ours.bandCopies;
    state.counters["o_fills"] = ours.opaqueFills;
    state.counters["o_bfills"] = ours.blendedFills;
    state.counters["o_veils"] = ours.veils;
    state.counters["o_skipped"] = ours.skippedUnderCover;
    state.counters["b_copies"] = bare.opaqueCopies;
    state.counters["b_bcopies"] = bare.blendedCopies;
    state.counters["b_turned"] = bare.turnedCopies;
    state.counters["b_fills"] = bare.opaqueFills;
    state.counters["b_bfills"] = bare.blendedFills;
    state.counters["b_geometry"] = bare.geometry;
    // Output pixels copied or filled, per output pixel.
    double screen = double(size.width) * size.height;
    state.counters["b_opaque_px"] = double(bare.opaquePixels) / screen;
    state.counters["b_blended_px"] = double(bare.blendedPixels) / screen;
    state.counters["b_turned_px"] = double(bare.turnedPixels) / screen;
    state.counters["tints_a"] = bare.seeThroughTints;
    state.counters["tints_a_px"] = double(bare.seeThroughPixels) / screen;
}

std::vector<uint32_t> Pixels(SDL_Renderer* renderer, ScreenSize size) {
    std::vector<uint32_t> pixels(size_t(size.width) * size_t(size.height));
    SDL_RenderFlush(renderer);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), size.width * 4);
    return pixels;
}

// The share of pixels where the two frames differ by more than rounding: the yardstick must draw
// what ours draws.
template <class A, class B>
double Differing(SDL_Renderer* renderer, ScreenSize size, A&& ours, B&& bare) {
    ours();
    std::vector<uint32_t> a = Pixels(renderer, size);
    bare();
    std::vector<uint32_t> b = Pixels(renderer, size);
    constexpr int NEAR = 8;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int(a[i] >> shift & 255) - int(b[i] >> shift & 255)) > NEAR) {
                ++differing;
                break;
            }
    return a.empty() ? 0 : double(differing) / double(a.size());
}

// The three ways alternate frame by frame so they see the same machine load; the reported time is
// ours. The old bare loop is the first version of the yardstick, kept for comparison.
void Replay(benchmark::State& state, const RenderQueue& queue, const Camera& camera, ScreenSize size) {
    OffscreenTarget target(size.width, size.height);
    SceneRenderer renderer(target.Renderer(), camera, size.width, size.height, MJ_FONT_FILE);
    auto ours = [&] {
        renderer.Render(queue);
        SDL_RenderFlush(target.Renderer());
    };
    // Rasterises what the frame draws: a new size or tint waits some frames to settle, and one is
    // made a frame, so frames are drawn until none has been made for longer than that.
    for (uint32_t still = 0; still <= SpriteTextures::SETTLE_FRAMES;) {
        int loads = renderer.Sprites().LoadCount();
        ours();
        still = renderer.Sprites().LoadCount() == loads ? still + 1 : 0;
    }
    BareSdlLoop bare(target.Renderer(), target.PixelFormat(), queue, renderer.Mapping(), MJ_FONT_FILE);
    BareSdlLoop old(target.Renderer(), target.PixelFormat(), queue, renderer.Mapping(), MJ_FONT_FILE,
                    BareSdlLoop::Style::AsFirstWritten);
    bare.Frame();
    old.Frame();
    // Content being edited beside the run can leave a picture unreadable: no figures then.
    if (bare.Failed() > 0 || old.Failed() > 0) {
        state.SkipWithError("a picture of the frame could not be loaded");
        return;
    }

    state.counters["differ"] = Differing(target.Renderer(), size, ours, [&] { bare.Frame(); });
    state.counters["old_differ"] = Differing(target.Renderer(), size, ours, [&] { old.Frame(); });

    double oursTotal = 0, bareTotal = 0, oldTotal = 0;
    for (auto _ : state) {
        bareTotal += Seconds([&] { bare.Frame(); });
        oldTotal += Seconds([&] { old.Frame(); });
        double t = Seconds(ours);
        oursTotal += t;
        state.SetIterationTime(t);
    }
    double n = double(state.iterations());
    state.counters["ours_ms"] = oursTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? oursTotal / bareTotal : 0;
    state.counters["old_bare_ms"] = oldTotal / n * 1e3;
    state.counters["old_ratio"] = oldTotal > 0 ? oursTotal / oldTotal : 0;
    state.counters["items"] = double(queue.items.size());
    CountDraws(state, renderer.LastCounts(), bare.Count(), size);
}

void BM_Replay(benchmark::State& state, const std::string& moment, ScreenSize size) {
    SceneRecording& recording = RecordingAt(size.width, size.height);
    Replay(state, recording.Moment(moment), recording.GetEngine().GetCamera(), size);
}

// One kind of draw of a moment alone, to tell which kind costs ours more than the bare loop:
// unturned pictures as large as the output or smaller, drawn in their own shape, squashed out of it
// or only in part (a fill), with a see-through tint, turned ones, fills, meshes and texts.
enum class DrawKind { Backgrounds, Sprites, Squashed, SeeThrough, Turned, Fills, Meshes, Texts };
constexpr std::pair<DrawKind, const char*> DRAW_KINDS[] = {
    {DrawKind::Backgrounds, "backgrounds"}, {DrawKind::Sprites, "sprites"}, {DrawKind::Squashed, "squashed"},
    {DrawKind::SeeThrough, "seethrough"},   {DrawKind::Turned, "turned"},   {DrawKind::Fills, "fills"},
    {DrawKind::Meshes, "meshes"},           {DrawKind::Texts, "texts"}};

// Out of the picture's own shape by more than a pixel, or only a part of it.
bool Squashed(const DrawQuad& quad, const PixelMapping& mapping) {
    if (!IsWholeUv(quad.uv)) return true;
    const Sprite& sprite = *quad.sprite;
    float scale = mapping.Scale(quad.space);
    float w = std::fabs(quad.size.x) * scale, h = std::fabs(quad.size.y) * scale;
    if (sprite.width <= 0 || sprite.height <= 0) return false;
    float k = std::max(w / sprite.width, h / sprite.height);
    return std::fabs(sprite.width * k - w) > 1 || std::fabs(sprite.height * k - h) > 1;
}

DrawKind KindOf(const RenderQueue& queue, const RenderQueue::Item& item, const PixelMapping& mapping) {
    if (item.kind == RenderQueue::Item::Mesh) return DrawKind::Meshes;
    if (item.kind == RenderQueue::Item::Text) return DrawKind::Texts;
    const DrawQuad& quad = queue.quads[item.index];
    if (!quad.sprite) return DrawKind::Fills;
    if (quad.rotation != 0 || quad.size.x < 0 || quad.size.y < 0) return DrawKind::Turned;
    if (ToByte(quad.color.a) < 255) return DrawKind::SeeThrough;
    if (Squashed(quad, mapping)) return DrawKind::Squashed;
    float scale = mapping.Scale(quad.space);
    bool big =
        std::fabs(quad.size.x) * scale >= mapping.width && std::fabs(quad.size.y) * scale >= mapping.height;
    return big ? DrawKind::Backgrounds : DrawKind::Sprites;
}

void BM_ReplayKind(benchmark::State& state, const std::string& moment, ScreenSize size, DrawKind kind) {
    SceneRecording& recording = RecordingAt(size.width, size.height);
    RenderQueue only = recording.Moment(moment);
    std::vector<RenderQueue::Item> all;
    all.swap(only.items);
    PixelMapping mapping = PixelMapping::For(recording.GetEngine().GetCamera(), size.width, size.height);
    for (const RenderQueue::Item& item : all)
        if (KindOf(only, item, mapping) == kind) only.items.push_back(item);
    if (only.items.empty()) {
        state.SkipWithError("the moment draws nothing of this kind");
        return;
    }
    Replay(state, only, recording.GetEngine().GetCamera(), size);
}

std::string NameOf(const char* family, const char* moment, ScreenSize size) {
    return std::string(family) + '/' + moment + '/' + std::to_string(size.width) + 'x' +
           std::to_string(size.height);
}

// Clearing the whole output, which a frame covered by an opaque picture can leave out.
void BM_Clear(benchmark::State& state, ScreenSize size) {
    OffscreenTarget target(size.width, size.height);
    SDL_Renderer* renderer = target.Renderer();
    for (auto _ : state) {
        double t = Seconds([&] {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderFlush(renderer);
        });
        state.SetIterationTime(t);
    }
}

// The kinds alone run briefly: they only explain where the whole frames' figures come from.
constexpr double KIND_SECONDS = 0.1;

bool RegisterReplays() {
    for (ScreenSize size : SIZES)
        for (const char* moment : SceneRecording::MOMENTS)
            benchmark::RegisterBenchmark(NameOf("BM_Replay", moment, size).c_str(), BM_Replay,
                                         std::string(moment), size)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    for (ScreenSize size : SIZES)
        for (const char* moment : SceneRecording::MOMENTS)
            for (auto [kind, kindName] : DRAW_KINDS)
                benchmark::RegisterBenchmark((NameOf("BM_ReplayKind", moment, size) + '/' + kindName).c_str(),
                                             BM_ReplayKind, std::string(moment), size, kind)
                    ->UseManualTime()
                    ->MinTime(KIND_SECONDS)
                    ->Unit(benchmark::kMillisecond);
    for (ScreenSize size : SIZES)
        benchmark::RegisterBenchmark(NameOf("BM_Clear", "output", size).c_str(), BM_Clear, size)
            ->UseManualTime()
            ->MinTime(KIND_SECONDS)
            ->Unit(benchmark::kMillisecond);
    return true;
}

const bool REGISTERED = RegisterReplays();

}  // namespace
