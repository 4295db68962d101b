/*
 * Writes a 44-byte WAV header and then the samples as 16-bit integers. Put16 sends the low byte
 * first and Put32 the low half first, the order WAV needs on any machine. The sizes stand ahead of
 * the data, so they are worked out from the sample count.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace mj::sfx {

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

}  // namespace

void WriteWav(const std::string& path, const RenderedSound& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    uint16_t channels = uint16_t(sound.channels);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of header plus the data, so 100 samples give 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, uint32_t(sound.sampleRate));
    Put32(out, uint32_t(sound.sampleRate) * channels * 2);
    Put16(out, uint16_t(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float x : sound.samples) {
        // Without the clamp a sample of 2.0 would become 65534 and wrap to -2 as an int16_t.
        long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put16(out, uint16_t(int16_t(v)));
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace mj::sfx
