/*
 * Times one frame of 500 small rotated sprites drawn two ways on the same offscreen target:
 * through the scene renderer, and as a prepared list of plain SDL copies. A field of generated SVG
 * pictures and seeded placements feeds both, and the camera's pixels per unit gives the plain loop
 * its scale. Both draw once before timing starts, then take turns inside the benchmark loop. Only
 * the scene renderer's seconds are reported as the benchmark time; the plain loop's appear in the
 * counters.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Camera.h"
#include "core/Random.h"
#include "core/RenderQueue.h"
#include "core/Screen.h"
#include "render/OffscreenTarget.h"
#include "render/PixelMapping.h"
#include "render/SceneRenderer.h"

namespace {

using namespace mj;

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int SPRITES = 500;
constexpr int KINDS = 4;

// A few 64 px pictures in a temporary folder, and 500 seeded placements of them.
class SpriteField {
  public:
    SpriteField() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mj_bench_XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in place, hence the writable
        // buffer.
        if (mkdtemp(pattern.data())) _dir = pattern;
        const char* fills[KINDS] = {"#f4c542", "#5aa9e6", "#e36464", "#8bd17c"};
        for (int k = 0; k < KINDS; ++k) {
            std::string path = _dir + "/s" + std::to_string(k) + ".svg";
            std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                                << "<circle cx='32' cy='32' r='28' fill='" << fills[k] << "'/>"
                                << "<rect x='20' y='8' width='24' height='16' fill='#fff'/></svg>";
            sprites.push_back({"s" + std::to_string(k), path, 0.64f, 0.64f});
        }
        // A fixed seed keeps the placements the same from run to run, so figures can be compared.
        Random random(7);
        for (int i = 0; i < SPRITES; ++i) {
            DrawQuad q;
            // The quad keeps a pointer into sprites, so the vector must be full before this loop
            // and must not grow afterwards.
            q.sprite = &sprites[size_t(random.Range(0, KINDS))];
            q.position = {random.Range(-11.0f, 11.0f), random.Range(-6.0f, 6.0f)};
            q.size = {q.sprite->width, q.sprite->height};
            q.rotation = random.Range(0.0f, 360.0f);
            // Orders cycle 0, 1, 2, so the order of adding is not the drawing order.
            q.sortingOrder = i % 3;
            queue.Add(q);
        }
    }
    ~SpriteField() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code error;
        std::filesystem::remove_all(_dir, error);
    }

    std::vector<Sprite> sprites;
    RenderQueue queue;

  private:
    std::string _dir;
};

struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// The same pictures at the same places drawn straight with SDL_RenderCopyEx: the yardstick.
class BareSdlLoop {
  public:
    BareSdlLoop(SDL_Renderer* sdl, const SpriteField& field, float ppu) : _sdl(sdl) {
        int side = int(std::ceil(field.sprites[0].width * ppu));
        for (const Sprite& s : field.sprites) {
            SDL_RWops* file = SDL_RWFromFile(s.path.c_str(), "rb");
            SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, side, side);
            // The SVG loader leaves the stream open, so it is closed here.
            SDL_RWclose(file);
            _textures.emplace_back(SDL_CreateTextureFromSurface(sdl, surface));
            SDL_SetTextureBlendMode(_textures.back().get(), SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
        // Sorting and placement happen once here, so Frame pays only for the SDL calls.
        for (const RenderQueue::Item& item : field.queue.Sorted()) {
            const DrawQuad& q = field.queue.quads[item.index];
            float w = q.size.x * ppu, h = q.size.y * ppu;
            // World y points up and output y down, hence the subtraction. At 50 pixels per unit,
            // position (1, 2) has its centre at (690, 260), and a 32 px sprite starts at (674,
            // 244).
            float cx = q.position.x * ppu + WIDTH / 2.0f, cy = HEIGHT / 2.0f - q.position.y * ppu;
            SDL_Rect dst{int(std::lround(cx - w / 2)), int(std::lround(cy - h / 2)), int(std::lround(w)),
                         int(std::lround(h))};
            // Textures were made in sprite order, so the pointer's offset in sprites is the
            // texture's index. The angle is negated because SDL turns clockwise for positive
            // angles.
            _placed.push_back({_textures[size_t(q.sprite - field.sprites.data())].get(), dst, -q.rotation});
        }
    }

    void Frame() {
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
        SDL_RenderClear(_sdl);
        for (const Placed& p : _placed)
            SDL_RenderCopyEx(_sdl, p.texture, nullptr, &p.dst, p.angle, nullptr, SDL_FLIP_NONE);
        // SDL may batch draws; without the flush the timing could miss the work itself.
        SDL_RenderFlush(_sdl);
    }

  private:
    struct Placed {
        SDL_Texture* texture;
        SDL_Rect dst;
        double angle;
    };
    SDL_Renderer* _sdl;
    std::vector<std::unique_ptr<SDL_Texture, SdlTextureDeleter>> _textures;
    std::vector<Placed> _placed;
};

template <class F>
double Seconds(F&& frame) {
    auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both ways alternate frame by frame so they see the same machine load; the reported time is ours.
void BM_Render500SpritesVersusBareSdl(benchmark::State& state) {
    // Declared first, so the pictures and queue outlive the renderer and the loop that use them.
    SpriteField field;
    Screen screen;
    screen.Resize(WIDTH, HEIGHT);
    Camera camera(screen);
    camera.orthographicSize = 7.2f;
    OffscreenTarget target(WIDTH, HEIGHT);
    SceneRenderer renderer(target.Renderer(), camera, WIDTH, HEIGHT, MJ_FONT_FILE);
    BareSdlLoop bare(target.Renderer(), field, camera.PixelsPerUnit());
    auto ours = [&] {
        renderer.Render(field.queue);
        SDL_RenderFlush(target.Renderer());
    };
    ours();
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
}

BENCHMARK(BM_Render500SpritesVersusBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
