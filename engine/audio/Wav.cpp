/*
 * Turns RIFF/WAVE bytes into float samples and back. DecodeWav walks the chunk list once,
 * remembering where the format and sample data lie, then checks the format before it converts
 * anything. A failed decode therefore sets error and leaves out untouched. EncodeWav writes a
 * fixed header followed by the samples through Writer, whose cursor has no bounds check and relies
 * on the buffer being sized beforehand.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Assembles the value byte by byte, so neither alignment nor the host's byte order matters: bytes
// 0x44 0xAC give 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
// Writes little-endian fields into a buffer sized up front.
struct Writer {
    uint8_t* at;
    void U16(uint16_t v) {
        *at++ = static_cast<uint8_t>(v & 0xFF);
        *at++ = static_cast<uint8_t>(v >> 8);
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
    }
    void Tag(const char* tag) {
        std::memcpy(at, tag, 4);
        at += 4;
    }
};

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, WavData& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    const uint8_t* fmt = nullptr;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Chunks in any order; unknown ones (LIST, fact, ...) are skipped. Sizes are
    // trusted only as far as the bytes reach, so a cut-off file cannot read past its end.
    size_t at = 12;
    // A chunk needs its full 8-byte header to be read; fewer trailing bytes end the walk.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        const size_t available = std::min(size, bytes.size() - at - 8);
        // The fields read below reach up to byte 16 of this chunk, so a shorter one is ignored and
        // ends as "no format chunk". If a chunk type repeats, the last one counts.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) fmt = chunk + 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = available;
        }
        // Steps by the declared size, not the available one: a size of 5 advances 8 + 5 + 1 = 14
        // bytes, and a cut-off chunk ends the loop.
        at += 8 + size + (size & 1);  // chunks are padded to even length
    }
    if (!fmt) {
        error = "no format chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    const uint16_t format = U16(fmt);
    const int channels = U16(fmt + 2);
    // A stored rate too large for int turns negative here and fails the range check below.
    const int rate = static_cast<int>(U32(fmt + 4));
    const int bits = U16(fmt + 14);
    if (format != kFormatPcm && format != kFormatExtensible) {
        error = "compressed samples (format " + std::to_string(format) + "); expected 16-bit PCM";
        return false;
    }
    if (bits != 16) {
        error = std::to_string(bits) + "-bit samples; expected 16-bit PCM";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels; expected mono or stereo";
        return false;
    }
    if (rate < 1000 || rate > 192000) {
        error = "sample rate " + std::to_string(rate) + " Hz is out of range";
        return false;
    }
    // Integer division drops an incomplete last frame: 10 data bytes in stereo make 2 frames, and
    // the last 2 bytes are ignored.
    const size_t frames = dataSize / (2 * static_cast<size_t>(channels));
    out.sampleRate = rate;
    out.channels = channels;
    out.samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<float>(static_cast<int16_t>(U16(data + 2 * i))) / 32768.f;
    return true;
}

std::vector<uint8_t> EncodeWav(int sampleRate, int channels, std::span<const float> samples) {
    constexpr size_t kHeaderBytes = 44;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(kHeaderBytes + dataBytes);
    Writer w{out.data()};
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the samples.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(kFormatPcm);
    w.U16(static_cast<uint16_t>(channels));
    w.U32(static_cast<uint32_t>(sampleRate));
    w.U32(static_cast<uint32_t>(sampleRate * channels * 2));
    w.U16(static_cast<uint16_t>(channels * 2));
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    // Scaling by 32767 keeps 1.0 within int16_t; decoding divides by 32768, so 1.0 comes back as
    // about 0.99997.
    for (float s : samples)
        w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
    return out;
}

}  // namespace engine
