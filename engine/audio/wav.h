// wav.h - reading and writing 16-bit PCM WAV files.
//
// Sound is held as SoundData: interleaved float samples in -1..1 at any rate, mono or stereo.
// Only what our assets use is understood: the RIFF/WAVE container with a PCM "fmt " chunk
// (plain or WAVE_FORMAT_EXTENSIBLE with the PCM sub-format), 16 bits, 1 or 2 channels. Other
// chunks are skipped. A file that is anything else, broken or cut short is refused with one log
// line naming it; nothing here throws or crashes on bad bytes.
// Depends on: engine/core/log.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ll {

// A piece of sound in memory. `samples` are interleaved frames (left, right, left, ... for
// stereo), each in -1..1; `rate` is in frames per second; `channels` is 1 or 2.
struct SoundData {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;

    // Whole frames held (a trailing partial frame is not counted).
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    // Length in seconds; 0 for an empty or rate-less sound.
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// What a sound asset may be: sample rates (Hz) and length (s). A file outside these is
// refused, not resampled: a rate of 1 Hz or an hour of sound would stall the start for minutes.
inline constexpr uint32_t kMinWavRate = 8000;
inline constexpr uint32_t kMaxWavRate = 96000;
inline constexpr uint32_t kMaxWavSeconds = 300;

// Decodes WAV bytes. `name` only appears in the log line of a refusal ("wav: NAME: reason").
// Returns std::nullopt for anything but 16-bit PCM mono/stereo within the rates and length
// above, or when a chunk runs past the end of the bytes. A data chunk of zero frames is
// accepted (an empty sound).
std::optional<SoundData> decodeWav(std::span<const uint8_t> bytes, std::string_view name);

// Reads and decodes the file at `path`; an unreadable file, or one too large to hold a sound
// within the limits, is refused like a broken one.
std::optional<SoundData> readWav(const std::string& path);

// Encodes `sound` as a canonical 44-byte-header 16-bit PCM WAV. Samples outside -1..1 are
// clamped; each is rounded to the nearest 16-bit step. Asserts a valid rate and channel count.
std::vector<uint8_t> encodeWav(const SoundData& sound);

// Encodes and writes `sound` to `path`. Returns false (and logs one line) when the file
// cannot be written.
bool writeWav(const std::string& path, const SoundData& sound);

}  // namespace ll
