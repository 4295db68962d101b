// Tap-to-sound: starts the real game in a window, with SDL's disk audio driver standing in for the
// sound card (it takes each buffer at the pace a card would), touches a rocket piece in the hangar whose
// press clicks, and measures from each touch pushed into SDL's event queue to the start of the
// callback whose buffer holds the click's first sample. Prints the median and the range.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Onsets.h"
#include "Options.h"
#include "Tapper.h"
#include "WindowRunner.h"
#include "game/GameAssembly.h"
#include "game/JourneyTable.h"
#include "runtime/Engine.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* START = "EngineeringState";
constexpr const char* PIECE = "States/EngineeringHangar/Ship/Ship1/Parts/Turbine";
constexpr float SETTLED = 9;          // game seconds: the rocket chosen and its pieces laid out
constexpr double HEARD_WITHIN = 0.5;  // seconds after a press
constexpr double QUIET_BEFORE = 0.2;

struct Args {
    int taps = 40;
    int width = 1280, height = 720;
    std::string keep;  // folder for the files; empty: a temporary one, removed after
};

Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--taps")
            a.taps = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--size")
            std::sscanf(value.c_str(), "%dx%d", &a.width, &a.height);
        else if (flag == "--keep")
            a.keep = value;
        else
            throw std::runtime_error("usage: tapsound [--taps N] [--size WxH] [--keep DIR]");
    }
    return a;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Music off, so only the clicks sound; the rocket is chosen by a script, as a child would.
mj::Options Prepare(const Args& a, const fs::path& dir) {
    Write(dir / "prefs.json",
          R"({"PlayerData": "{\"isSFXEnabled\":true,\"isMusicEnabled\":false,\"astronautType\":0,)"
          R"(\"shipType\":0,\"moonColor\":0,\"playerColor\":1}"})");
    Write(dir / "choose.txt", "wait 4\ntap @UI/EngineeringPage/SafeArea/ScrollInput/Select\n");
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_DISKAUDIOFILE", (dir / "device.raw").c_str(), 1);  // SDL 2.26's name
    setenv("SDL_AUDIO_DISK_FILE", (dir / "device.raw").c_str(), 1);
    setenv("MJ_AUDIO_CALLBACK_LOG", (dir / "callbacks.txt").c_str(), 1);
    mj::Options o;
    o.width = a.width;
    o.height = a.height;
    o.dataDir = dir.string();
    o.start = START;
    o.script = (dir / "choose.txt").string();
    o.maxSeconds = 1e6;  // a script that is done would end the run
    return o;
}

// The game's own loop, with the taps begun once the piece is in place; returns each press.
std::vector<uint64_t> Play(const Args& a, const mj::Options& o) {
    mj::Engine engine(mj::ApplicationConfig(o));
    engine.LoadScene();
    engine.SetGame(
        std::make_unique<mj::GameAssembly>(engine.Ads(), mj::FindStep(mj::Journey(), START)->stop));
    mj::WindowRunner runner(engine, o);
    std::unique_ptr<mj::Tapper> tapper;
    const uint64_t frameMs = 1000 / uint64_t(std::max(1, engine.GetTime().targetFrameRate));
    while (!tapper || !tapper->Done()) {
        uint64_t start = SDL_GetTicks64();
        if (!runner.Frame()) throw std::runtime_error("the game ended before the taps did");
        if (!tapper && engine.GetTime().unscaledTime >= SETTLED) {
            auto at = engine.NodeScreenPosition(PIECE);
            if (!at) throw std::runtime_error(std::string("no ") + PIECE + " on screen");
            tapper =
                std::make_unique<mj::Tapper>(at->x / float(o.width), 1 - at->y / float(o.height), a.taps, 7);
        }
        uint64_t spent = SDL_GetTicks64() - start;
        if (spent < frameMs) SDL_Delay(Uint32(frameMs - spent));
    }
    return tapper->Presses();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Report(const std::vector<uint64_t>& presses, const fs::path& dir) {
    auto record = mj::DeviceRecord::Load((dir / "device.raw").string(), (dir / "callbacks.txt").string());
    std::vector<double> ms;
    size_t loud = 0;
    for (uint64_t p : presses) {
        if (!record.QuietBefore(p, QUIET_BEFORE)) {
            ++loud;  // a sound still playing would pass for this tap's
            continue;
        }
        if (auto seconds = record.Latency(p, HEARD_WITHIN)) ms.push_back(*seconds * 1000);
    }
    std::printf("tapsound: %zu of %zu taps heard (%zu fell on sound still playing), %zu callbacks\n",
                ms.size(), presses.size(), loud, record.calls.size());
    if (ms.empty()) return 1;
    auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    std::printf("tapsound: press to the device buffer: median %.1f ms, range %.1f-%.1f ms over %zu taps\n",
                Median(ms), *low, *high, ms.size());
    return ms.size() == presses.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Args a = Parse(argc, argv);
        fs::path dir = a.keep.empty() ? fs::temp_directory_path() / ("tapsound-" + std::to_string(getpid()))
                                      : fs::path(a.keep);
        fs::create_directories(dir);
        mj::Options o = Prepare(a, dir);
        std::vector<uint64_t> presses = Play(a, o);  // the device is closed, its files written
        int status = Report(presses, dir);
        if (a.keep.empty()) fs::remove_all(dir);
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tapsound: %s\n", e.what());
        return 1;
    }
}
