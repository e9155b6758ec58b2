// wav.cpp - the 16-bit PCM WAV reader and writer.
// Depends on: wav.h, engine/core/file_io.h (whole-file reads and writes), engine/core/log.h.
#include "engine/audio/wav.h"

#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace ll {
namespace {

// Converts between 16-bit PCM WAV bytes and interleaved float samples. Decoding walks the chunks
// in file order, checks the fmt chunk into a Format and returns at the first data chunk, so the
// format has to come before the samples. Encoding writes a fixed header followed by the samples.
// The path-based functions add whole-file reading and writing around these two, and refusals go
// through one helper that logs the reason.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built from shifts, so neither the host's byte order nor alignment matters: bytes 0x44 0xAC give
// 0xAC44, which is 44100.
uint16_t readU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t readU32(const uint8_t* p) {
    // Each byte is widened before its shift; a top byte of 0x80 or more would not fit a signed int
    // after shifting by 24.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t((v >> shift) & 0xFF));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// Returning the empty optional lets a caller log and leave in a single statement.
std::optional<SoundData> refuse(std::string_view name, const std::string& reason) {
    std::string line = "wav: ";
    line.append(name).append(": ").append(reason);
    logLine(line);
    return std::nullopt;
}

// The fmt fields that decoding checks; the byte rate at offset 8 of the chunk is not read.
struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

}  // namespace

std::optional<SoundData> decodeWav(std::span<const uint8_t> bytes, std::string_view name) {
    // The RIFF size at offset 4 is not consulted; the walk below relies on the real byte count.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return refuse(name, "not a RIFF/WAVE file");

    // Set only after a fmt chunk has passed every check, so the data branch can use its fields
    // without testing them again.
    std::optional<Format> format;
    size_t at = 12;
    // Chunks are walked by their own sizes, each checked against what is left, so a lying
    // size (a cut-off download) is caught before anything is read past the end.
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = readU32(chunk + 4);
        // The loop condition guarantees at least eight bytes here, so this subtraction cannot
        // wrap.
        const size_t left = bytes.size() - at - 8;
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > left) return refuse(name, "truncated or short fmt chunk");
            Format f{readU16(body), readU16(body + 2), readU32(body + 4), readU16(body + 12),
                     readU16(body + 14)};
            // The extensible layout keeps the real format code in the first two bytes of its
            // sub-format, at offset 24. A chunk too short for it keeps the extensible tag and is
            // refused by the next check.
            if (f.tag == kFormatExtensible && size >= 40) f.tag = readU16(body + 24);
            if (f.tag != kFormatPcm) return refuse(name, "not PCM (compressed or float data)");
            if (f.bits != 16) return refuse(name, "only 16-bit samples are supported");
            if (f.channels != 1 && f.channels != 2)
                return refuse(name, "only mono and stereo are supported");
            if (f.rate < kMinWavRate || f.rate > kMaxWavRate)
                return refuse(name, "a sample rate of " + std::to_string(f.rate) + " Hz is outside " +
                                        std::to_string(kMinWavRate) + ".." + std::to_string(kMaxWavRate));
            // Pins blockAlign to 2 or 4, so the frame division in the data branch never divides by
            // zero.
            if (f.blockAlign != f.channels * 2) return refuse(name, "inconsistent block size");
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return refuse(name, "data chunk before the fmt chunk");
            if (size > left) return refuse(name, "truncated data chunk");
            SoundData sound;
            sound.rate = int(format->rate);
            sound.channels = format->channels;
            // Rounds down, dropping a partial last frame: 10 bytes of stereo give 10 / 4 = 2
            // frames.
            const size_t frames = size / format->blockAlign;
            // Tested before the resize, so an overlong sound allocates no samples. At 8000 Hz the
            // limit is 300 * 8000 = 2400000 frames.
            if (frames > size_t(kMaxWavSeconds) * format->rate)
                return refuse(name, std::to_string(frames / format->rate) + " s long, over the limit of " +
                                        std::to_string(kMaxWavSeconds) + " s");
            sound.samples.resize(frames * format->channels);
            // The int16_t cast restores the sign: 0x8000 becomes -32768 and then -1.0, while
            // 0x7FFF ends just below 1.0.
            for (size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = float(int16_t(readU16(body + 2 * i))) / 32768.0f;
            return sound;
        }
        // An accepted fmt chunk comes through here too. A size of 5 moves on by 8 + 5 + 1 = 14
        // bytes.
        if (size > left) return refuse(name, "truncated chunk");
        // Chunks are padded to an even length.
        at += 8 + size_t(size) + (size & 1u);
    }
    return refuse(name, format ? "no data chunk" : "no fmt chunk");
}

std::optional<SoundData> readWav(const std::string& path) {
    // The longest sound at the highest rate in stereo, with room for the headers and other
    // chunks: anything larger is refused before it is read.
    constexpr uintmax_t kMaxFileBytes = uintmax_t(kMaxWavSeconds) * kMaxWavRate * 4 + (1 << 20);
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, which would look like a huge file;
    // testing `error` leaves that case to the read below and its own message.
    if (std::filesystem::file_size(path, error) > kMaxFileBytes && !error)
        return refuse(path, "the file is over " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    std::optional<std::vector<uint8_t>> bytes = readFileBytes(path);
    if (!bytes) return refuse(path, "cannot be read");
    return decodeWav(*bytes, path);
}

std::vector<uint8_t> encodeWav(const SoundData& sound) {
    assert(sound.rate > 0 && "encodeWav: a sound needs a sample rate");
    assert((sound.channels == 1 || sound.channels == 2) && "encodeWav: mono or stereo only");
    const uint32_t channels = uint32_t(sound.channels);
    // Counted from whole frames rather than samples.size(), so a trailing partial frame is not
    // written.
    const uint32_t dataBytes = uint32_t(sound.frames() * channels * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: the 44 header bytes less the first 8, plus the samples.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, kFormatPcm);
    putU16(out, uint16_t(channels));
    putU32(out, uint32_t(sound.rate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    putU32(out, uint32_t(sound.rate) * channels * 2);
    putU16(out, uint16_t(channels * 2));
    putU16(out, 16);
    putTag(out, "data");
    // Two-byte samples keep this even, so no pad byte is needed after the data.
    putU32(out, dataBytes);
    const size_t count = sound.frames() * channels;
    for (size_t i = 0; i < count; ++i) {
        // The reader divides by 32768, so scaling by 32768 makes the round trip exact for
        // every 16-bit value; +1.0 only just misses 32768 and is clamped to 32767.
        const float sample = std::isnan(sound.samples[i]) ? 0.0f : sound.samples[i];
        // NaN is replaced beforehand because clamp would pass it through and its conversion to
        // int16_t is undefined. A sample of 0.5 becomes 16384.
        const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32768.0f);
        putU16(out, uint16_t(int16_t(std::clamp(scaled, -32768.0f, 32767.0f))));
    }
    return out;
}

bool writeWav(const std::string& path, const SoundData& sound) {
    if (writeFileBytes(path, encodeWav(sound))) return true;
    logLine("wav: " + path + ": cannot be written");
    return false;
}

}  // namespace ll
