#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/Camera.h"
#include "core/RenderQueue.h"
#include "core/Screen.h"
#include "render/ColorBytes.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"

namespace mj::testing {

// A folder of small SVGs written for one test.
class RenderTempDir {
  public:
    RenderTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mj_render_XXXXXX").string();
        if (mkdtemp(pattern.data())) _dir = pattern;
    }
    ~RenderTempDir() {
        std::error_code error;
        std::filesystem::remove_all(_dir, error);
    }
    RenderTempDir(const RenderTempDir&) = delete;
    RenderTempDir& operator=(const RenderTempDir&) = delete;

    std::string Write(const std::string& name, const std::string& text) const {
        std::string path = _dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

  private:
    std::string _dir;
};

// An SVG of the given pixel size holding the given shapes.
inline std::string Svg(int width, int height, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\">" + body + "</svg>";
}

inline Rgba8 Unpack(uint32_t p) {
    return {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
}

inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
    auto close = [&](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::string Describe(Rgba8 c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

constexpr Rgba8 RED{255, 0, 0, 255};
constexpr Rgba8 GREEN{0, 255, 0, 255};
constexpr Rgba8 BLUE{0, 0, 255, 255};
constexpr Rgba8 BLACK{0, 0, 0, 255};
constexpr Rgba8 WHITE{255, 255, 255, 255};

// A Width x Height image at 50 pixels per unit, centred on the world's origin, cleared to black.
template <int Width, int Height>
class SizedRenderFixture : public ::testing::Test {
  protected:
    static constexpr int W = Width, H = Height;

    SizedRenderFixture()
        : camera(screen), target(W, H), renderer(target.Renderer(), camera, W, H, MJ_FONT_FILE) {
        screen.Resize(W, H);
        camera.orthographicSize = float(H) / 100;
        camera.position = {0, 0, -10};
    }

    Rgba8 At(int x, int y) { return Unpack(target.PixelAt(x, y)); }

    void Draw() { renderer.Render(queue); }

    // A world quad without a sprite, centred on its position.
    static DrawQuad Filled(Vec2 position, Vec2 size, Color color, int order = 0) {
        DrawQuad q;
        q.position = position;
        q.size = size;
        q.color = color;
        q.sortingOrder = order;
        return q;
    }

    // How many pixels pass the test inside [x0, x1) x [y0, y1).
    int CountPixels(int x0, int y0, int x1, int y1, const std::function<bool(Rgba8)>& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }

    Screen screen;
    Camera camera;
    OffscreenTarget target;
    SceneRenderer renderer;
    RenderQueue queue;
    RenderTempDir dir;
};

// The world from (-2, -1) to (2, 1).
using RenderFixture = SizedRenderFixture<200, 100>;

}  // namespace mj::testing
