/*
 * Turns a WAV file into 16-bit PCM, whichever supported depth it was stored in, and throws with
 * the path when it can't. LoadWav makes a parser for a single call: a walk over the chunks fills
 * in the format and notes where the sound data lies, then the decode step checks that format and
 * reads the samples. 16-bit data is read directly into the clip, while other depths pass through a
 * byte buffer and a full-scale double before they are rounded.
 */
#include "AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace mj {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t FORMAT_BYTES = 26;  // as far as the extensible sub-format code

struct WavFormat {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Joins the bytes low first, so the result doesn't depend on the host's byte order: 0x44 0xAC
// gives 0xAC44, which is 44100.
uint16_t U16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const unsigned char* p) {
    return uint32_t(U16(p)) | (uint32_t(U16(p + 2)) << 16);
}
bool Tag(const unsigned char* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// A sample of any supported depth in full-scale units.
double FullScale(const unsigned char* p, const WavFormat& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so byte 0 gives -1 and byte 255
            // gives 127/128.
            return (double(p[0]) - 128) / 128;
        case 16:
            return double(int16_t(U16(p))) / 32768;
        case 24:
            // The three bytes fill the top of a 32-bit word so that their sign bit lands in bit
            // 31, and the shift back down keeps the sign: FF FF FF becomes 0xFFFFFF00, then -1.
            return double(int32_t(uint32_t(p[0] << 8) | uint32_t(p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8) /
                   8388608;
        default: {
            uint32_t bits = U32(p);
            if (f.code == FORMAT_FLOAT) {
                float v;
                std::memcpy(&v, &bits, 4);
                return double(v);
            }
            return double(int32_t(bits)) / 2147483648.0;
        }
    }
}

// Walks the chunks in the file rather than reading it whole, so the sound data goes straight into
// the clip without a second copy of it in memory.
class WavParser {
  public:
    explicit WavParser(const std::string& path) : _path(path), _in(path, std::ios::binary) {
        if (!_in) Fail("cannot open the file");
        _in.seekg(0, std::ios::end);
        _size = size_t(_in.tellg());
    }

    std::shared_ptr<AudioClip> Parse() {
        unsigned char head[12];
        if (_size < 12 || !Read(0, head, 12) || !Tag(head, "RIFF") || !Tag(head + 8, "WAVE"))
            Fail("not a RIFF/WAVE file");
        // Trust the file's real length over the RIFF size: some writers leave it stale.
        size_t pos = 12;
        bool haveFormat = false, haveData = false;
        size_t dataAt = 0, dataSize = 0;
        while (pos + 8 <= _size) {
            unsigned char chunk[8];
            if (!Read(pos, chunk, 8)) Fail("cannot read the file");
            size_t size = U32(chunk + 4);
            size_t body = pos + 8;
            // Subtracting avoids the overflow that body + size could have with a 32-bit size_t;
            // the loop condition keeps body at or below _size, so the difference can't wrap
            // either.
            if (size > _size - body) Fail("chunk runs past the end of the file");
            if (Tag(chunk, "fmt ")) {
                ReadFormat(body, size);
                haveFormat = true;
            } else if (Tag(chunk, "data")) {
                haveData = true;
                dataAt = body;
                dataSize = size;
            }
            // Chunk bodies are padded to an even length that the size field leaves out: a 5-byte
            // body at 20 puts the next header at 26.
            pos = body + size + (size & 1);
        }
        // Decoding waits for the end of the walk, so fmt and data may come in either order; if one
        // repeats, the last counts.
        if (!haveFormat) Fail("no fmt chunk");
        if (!haveData) Fail("no data chunk");
        return Decode(dataAt, dataSize);
    }

  private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("WAV " + _path + ": " + why);
    }

    bool Read(size_t at, void* to, size_t size) {
        // An earlier short read leaves the stream's fail bit set, and seeking or reading would
        // then do nothing.
        _in.clear();
        _in.seekg(std::streamoff(at));
        _in.read(static_cast<char*>(to), std::streamsize(size));
        return size_t(_in.gcount()) == size;
    }

    void ReadFormat(size_t at, size_t size) {
        if (size < 16) Fail("fmt chunk too short");
        unsigned char f[FORMAT_BYTES] = {};
        if (!Read(at, f, std::min(size, FORMAT_BYTES))) Fail("cannot read the file");
        _format.code = U16(f);
        _format.channels = U16(f + 2);
        _format.sampleRate = int(U32(f + 4));
        _format.blockAlign = U16(f + 12);
        _format.bits = U16(f + 14);
        if (_format.code == FORMAT_EXTENSIBLE) {
            if (size < FORMAT_BYTES) Fail("extensible fmt chunk too short");
            _format.code = U16(f + 24);  // first two bytes of the sub-format GUID
        }
    }

    void CheckFormat() const {
        const auto& f = _format;
        if (f.channels != 1 && f.channels != 2) Fail("only mono or stereo is supported");
        if (f.sampleRate <= 0) Fail("bad sample rate");
        bool pcm = f.code == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
        bool flt = f.code == FORMAT_FLOAT && f.bits == 32;
        if (!pcm && !flt) Fail("unsupported sample format");
        // 24-bit stereo must give 2 * 24 / 8 = 6. Passing this also proves blockAlign isn't zero,
        // which the remainder in Decode relies on.
        if (f.blockAlign != f.channels * f.bits / 8) Fail("block size does not match the format");
    }

    std::shared_ptr<AudioClip> Decode(size_t at, size_t size) {
        CheckFormat();
        if (size % size_t(_format.blockAlign) != 0) Fail("data size is not a whole number of frames");
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = _format.sampleRate;
        clip->channels = _format.channels;
        size_t bytesPerSample = size_t(_format.bits / 8);
        // Counts samples across channels, not frames: 12 bytes of 24-bit stereo make 4 samples, or
        // 2 frames.
        clip->pcm.resize(size / bytesPerSample);
        if (_format.bits == 16)
            ReadPcm16(at, clip->pcm);
        else
            Convert(at, size, clip->pcm);
        return clip;
    }

    void ReadPcm16(size_t at, std::vector<int16_t>& pcm) {
        if (!Read(at, pcm.data(), pcm.size() * 2)) Fail("cannot read the file");
        // The file's bytes were read in as they are, so only a big-endian host has to swap them.
        if constexpr (std::endian::native == std::endian::big)
            for (int16_t& s : pcm) s = int16_t(U16(reinterpret_cast<const unsigned char*>(&s)));
    }

    void Convert(size_t at, size_t size, std::vector<int16_t>& pcm) {
        // This buffer lives beside the clip's own samples until the return, so a 32-bit file needs
        // three times the clip's final size for a moment.
        std::vector<unsigned char> bytes(size);
        if (!Read(at, bytes.data(), size)) Fail("cannot read the file");
        size_t step = size_t(_format.bits / 8);
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = Pcm16FromFullScale(FullScale(&bytes[i * step], _format));
    }

    std::string _path;
    std::ifstream _in;
    size_t _size = 0;
    WavFormat _format;
};

// Looks for the dot only after the last slash, so dots in folder names don't count:
// "a.b/theme.v2.wav" gives "theme.v2".
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

int16_t Pcm16FromFullScale(double v) {
    if (std::isnan(v)) return 0;
    // Clamping comes before the cast because converting an out-of-range double is undefined: 1.0
    // scales to 32768 and becomes 32767. NaN would pass through the clamp, hence the earlier test.
    return int16_t(std::clamp(std::floor(v * 32768 + 0.5), -32768.0, 32767.0));
}

std::vector<float> AudioClip::Floats() const {
    std::vector<float> out(SampleCount());
    for (size_t i = 0; i < out.size(); ++i) out[i] = Sample(i);
    return out;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    auto clip = WavParser(path).Parse();
    clip->name = BaseName(path);
    return clip;
}

}  // namespace mj
