/*
 * Writes a WAV file in one pass, with a placeholder header first and the true sizes at the end.
 * The constructor writes a header for zero data bytes, each Append adds samples and counts frames,
 * and Close seeks back to rewrite the header from that count. The Put helpers build every number
 * low byte first, as WAV requires.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mj {

namespace {

constexpr int CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 2;
constexpr size_t HEADER_BYTES = 44;

void Put16(std::vector<char>& b, uint32_t v) {
    b.push_back(char(v & 0xFF));
    b.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::vector<char>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<char>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate)
    : _path(path), _sampleRate(sampleRate), _out(path, std::ios::binary | std::ios::trunc) {
    if (!_out) throw std::runtime_error("WAV " + path + ": cannot create the file");
    WriteHeader(0);
}

WavWriter::~WavWriter() {
    Close();
}

void WavWriter::WriteHeader(size_t dataBytes) {
    std::vector<char> b;
    PutTag(b, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes: 176400 data bytes give
    // 176436.
    Put32(b, uint32_t(HEADER_BYTES - 8 + dataBytes));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, CHANNELS);
    Put32(b, uint32_t(_sampleRate));
    Put32(b, uint32_t(_sampleRate * CHANNELS * BYTES_PER_SAMPLE));
    Put16(b, CHANNELS * BYTES_PER_SAMPLE);
    Put16(b, BYTES_PER_SAMPLE * 8);
    PutTag(b, "data");
    Put32(b, uint32_t(dataBytes));
    _out.write(b.data(), std::streamsize(b.size()));
}

void WavWriter::Append(const float* interleavedStereo, int frames) {
    if (!IsOpen() || frames <= 0) return;
    std::vector<char> b;
    b.reserve(size_t(frames) * CHANNELS * BYTES_PER_SAMPLE);
    for (size_t i = 0; i < size_t(frames) * CHANNELS; ++i) {
        float s = std::clamp(interleavedStereo[i], -1.f, 1.f);
        // lround rounds halves away from zero, so 0.5 becomes 16384; full scale is symmetric,
        // -32767 to 32767.
        Put16(b, uint16_t(int16_t(std::lround(s * 32767.f))));
    }
    _out.write(b.data(), std::streamsize(b.size()));
    _frames += size_t(frames);
}

void WavWriter::Close() {
    // Makes a second call harmless, such as the destructor's after an explicit Close.
    if (!IsOpen()) return;
    _out.seekp(0);
    WriteHeader(_frames * CHANNELS * BYTES_PER_SAMPLE);
    _out.close();
}

}  // namespace mj
