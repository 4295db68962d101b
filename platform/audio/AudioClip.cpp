#include "AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mj {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

struct WavFormat {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

class WavParser {
  public:
    WavParser(const std::string& path, std::vector<unsigned char> bytes)
        : _path(path), _bytes(std::move(bytes)) {}

    std::shared_ptr<AudioClip> Parse() {
        if (_bytes.size() < 12 || !Tag(0, "RIFF") || !Tag(8, "WAVE")) Fail("not a RIFF/WAVE file");
        // Trust the file's real length over the RIFF size: some writers leave it stale.
        size_t pos = 12;
        bool haveFormat = false;
        const unsigned char* data = nullptr;
        size_t dataSize = 0;
        while (pos + 8 <= _bytes.size()) {
            size_t size = U32(pos + 4);
            size_t body = pos + 8;
            if (size > _bytes.size() - body) Fail("chunk runs past the end of the file");
            if (Tag(pos, "fmt ")) {
                ReadFormat(body, size);
                haveFormat = true;
            } else if (Tag(pos, "data")) {
                data = _bytes.data() + body;
                dataSize = size;
            }
            pos = body + size + (size & 1);
        }
        if (!haveFormat) Fail("no fmt chunk");
        if (!data) Fail("no data chunk");
        return Decode(data, dataSize);
    }

  private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("WAV " + _path + ": " + why);
    }
    bool Tag(size_t at, const char* tag) const { return std::memcmp(_bytes.data() + at, tag, 4) == 0; }
    uint16_t U16(size_t at) const { return uint16_t(_bytes[at] | (_bytes[at + 1] << 8)); }
    uint32_t U32(size_t at) const { return uint32_t(U16(at)) | (uint32_t(U16(at + 2)) << 16); }

    void ReadFormat(size_t at, size_t size) {
        if (size < 16) Fail("fmt chunk too short");
        _format.code = U16(at);
        _format.channels = U16(at + 2);
        _format.sampleRate = int(U32(at + 4));
        _format.blockAlign = U16(at + 12);
        _format.bits = U16(at + 14);
        if (_format.code == FORMAT_EXTENSIBLE) {
            if (size < 26) Fail("extensible fmt chunk too short");
            _format.code = U16(at + 24);  // first two bytes of the sub-format GUID
        }
    }

    void CheckFormat() const {
        const auto& f = _format;
        if (f.channels != 1 && f.channels != 2) Fail("only mono or stereo is supported");
        if (f.sampleRate <= 0) Fail("bad sample rate");
        bool pcm = f.code == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
        bool flt = f.code == FORMAT_FLOAT && f.bits == 32;
        if (!pcm && !flt) Fail("unsupported sample format");
        if (f.blockAlign != f.channels * f.bits / 8) Fail("block size does not match the format");
    }

    static float Sample(const unsigned char* p, const WavFormat& f) {
        switch (f.bits) {
            case 8:
                return (float(p[0]) - 128.f) / 128.f;
            case 16:
                return float(int16_t(uint16_t(p[0] | (p[1] << 8)))) / 32768.f;
            case 24: {
                int32_t v = int32_t(uint32_t(p[0] << 8) | uint32_t(p[1] << 16) | (uint32_t(p[2]) << 24));
                return float(v >> 8) / 8388608.f;
            }
            default: {
                uint32_t bits =
                    uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                if (f.code == FORMAT_FLOAT) {
                    float v;
                    std::memcpy(&v, &bits, 4);
                    return v;
                }
                return float(double(int32_t(bits)) / 2147483648.0);
            }
        }
    }

    std::shared_ptr<AudioClip> Decode(const unsigned char* data, size_t size) const {
        CheckFormat();
        if (size % size_t(_format.blockAlign) != 0) Fail("data size is not a whole number of frames");
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = _format.sampleRate;
        clip->channels = _format.channels;
        size_t bytesPerSample = size_t(_format.bits / 8);
        size_t count = size / bytesPerSample;
        clip->samples.resize(count);
        for (size_t i = 0; i < count; ++i) clip->samples[i] = Sample(data + i * bytesPerSample, _format);
        return clip;
    }

    std::string _path;
    std::vector<unsigned char> _bytes;
    WavFormat _format;
};

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("WAV " + path + ": cannot open the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = WavParser(path, std::move(bytes)).Parse();
    clip->name = BaseName(path);
    return clip;
}

}  // namespace mj
