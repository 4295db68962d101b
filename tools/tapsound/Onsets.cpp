/*
 * Works out how long after a press its sound reached the device, by lining up the logged callbacks
 * with the frames in the raw audio file. Load fills the record; both queries then start from
 * FirstCallAfter, which turns a press into a callback and a frame. Frames index stereo pairs, so
 * sample positions are twice as large.
 */
#include "Onsets.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace mj {

namespace {
constexpr int SAMPLE_RATE = 44100;
constexpr float SILENT = 1e-6f;
}  // namespace

DeviceRecord DeviceRecord::Load(const std::string& audioFile, const std::string& callLog) {
    DeviceRecord r;
    std::ifstream log(callLog);
    if (!(log >> r.frequency)) throw std::runtime_error("no callbacks logged in " + callLog);
    Call c{};
    while (log >> c.counter >> c.frames) r.calls.push_back(c);
    std::ifstream audio(audioFile, std::ios::binary | std::ios::ate);
    if (!audio) throw std::runtime_error("no sound written to " + audioFile);
    auto bytes = size_t(audio.tellg());
    // The file was opened at its end, so tellg gave its size; bytes short of a whole float at the
    // end are dropped.
    r.stereo.resize(bytes / sizeof(float));
    audio.seekg(0);
    audio.read(reinterpret_cast<char*>(r.stereo.data()), std::streamsize(r.stereo.size() * sizeof(float)));
    return r;
}

std::pair<size_t, size_t> DeviceRecord::FirstCallAfter(uint64_t press) const {
    // Buffers the driver wrote while the device was still paused come first and had no callback.
    size_t logged = 0;
    for (const Call& c : calls) logged += size_t(c.frames);
    // With 10240 frames in the file and 8 callbacks of 1024, the first callback's buffer starts at
    // frame 2048. The min keeps this at 0 when the log counts more frames than the file holds.
    size_t at = stereo.size() / 2 - std::min(stereo.size() / 2, logged);
    size_t first = 0;
    while (first < calls.size() && calls[first].counter < press) at += size_t(calls[first++].frames);
    return {first, at};
}

bool DeviceRecord::QuietBefore(uint64_t press, double seconds) const {
    size_t at = FirstCallAfter(press).second;
    // 0.2 seconds is 8820 frames, cut short at the start of the file.
    size_t from = at - std::min(at, size_t(seconds * SAMPLE_RATE));
    for (size_t i = from * 2; i < at * 2 && i < stereo.size(); ++i)
        if (std::fabs(stereo[i]) > SILENT) return false;
    return true;
}

std::optional<double> DeviceRecord::Latency(uint64_t press, double within) const {
    auto [first, at] = FirstCallAfter(press);
    size_t total = stereo.size() / 2;
    size_t end = std::min(total, at + size_t(within * SAMPLE_RATE));
    for (size_t call = first, callEnd = at; call < calls.size(); ++call) {
        size_t from = callEnd;
        callEnd += size_t(calls[call].frames);
        for (size_t f = from; f < std::min(callEnd, end); ++f)
            if (std::fabs(stereo[2 * f]) > SILENT || std::fabs(stereo[2 * f + 1]) > SILENT)
                return double(calls[call].counter - press) / frequency;
        if (callEnd >= end) break;
    }
    return std::nullopt;
}

}  // namespace mj
